// The load-transfer menu block: the unit kind of the field being edited and the copy of its cell's
// binding that the binding dialog works on between the entry and the exit of the field.
#pragma once

#include "platform/runtime/text.h"

#include <cstdint>

namespace msk {

struct LoadMenu {
    std::int16_t unit = 0;         // 0 not bindable, 1 kN, 2 kNm, 3 kNm2
    std::int32_t copy_request = 0; // the field was left with the take-the-default key
    std::int32_t number = 0;       // binding number of the copy
    std::int32_t store_support = 0, store_load = 0, store_reaction = 0;
    double factor = 0.0, value = 0.0;
    std::int32_t dialog1 = 0, dialog2 = 0, dialog3 = 0;
    plat::Text<260> path;     // project folder, the cell's name and a null
    plat::Text<17> pname;     // the current position's name and a null
    std::int32_t changed = 0; // the outside dialog changed the binding
};

extern LoadMenu loadmenu;

} // namespace msk
