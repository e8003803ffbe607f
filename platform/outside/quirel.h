// The load-transfer dialog of the outside library: the user picks a support reaction that another
// position of the project exported into its load store, and whether the binding follows that value
// (linked, positive number) or takes it over once (stored, negative number).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// number: in the binding's number, out its sign tells the kind chosen (magnitude kept, 1 when it
// was 0). The ids, the factor (1.0 when it was 0), the stored value and the path (project folder
// and the bound position's data-file stem "datNNNN") are set on a choice. The positions listed are
// those of the position list in the path's folder, without the current one (position_name). Result
// nonzero when a binding was chosen, 0 when the dialog was cancelled or nothing can be bound.
int DoModalLoadTransferDialog(int &number, std::int16_t unit, int &support_id, int &load_id, int &reaction_id,
                              double &factor, double &value, int &word1, int &word2, int &word3,
                              std::string &path, std::string_view position_name);

} // namespace plat
