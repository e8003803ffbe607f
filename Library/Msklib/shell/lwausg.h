// The listing of the loads a position takes over from other positions, and the value text of one
// binding for the binding dialog.
#pragma once

#include "platform/runtime/text.h"

#include <string_view>

namespace msk {

// Writes the taken-over loads of the binding table into the print list, grouped by the bound
// positions' volume, group and project: a value line and a factor line per bound cell. Support 0
// lists every support, another value only that one; count receives the bound cells of the last
// support looked at. The texts and line formats are those of mask 100 of the print mask file.
void lw_ausg(int &count, int support);
// The value text of a binding: value x factor in "(f8.2)" and the unit (" [kN]", " [kNm]",
// " [kNm2]", each ended by a null), or "nicht vorhanden" when a linked value has no store.
void Lwwert(int number, int unit, int support_id, int load_id, int reaction_id, double factor, double value,
            std::string_view path, plat::Text<64> &result);

} // namespace msk
