// Which result pictures of a beam are drawn and under which names.
#pragma once

#include "Program/Qel/output/picture_name.h"
#include "platform/runtime/text.h"

namespace qel {

// Draws the result pictures the graphics choice of m07 asks for (after the run's remap: 0 none,
// 1 the short set, 2 all, 3 the pictures whose selection flag is 1 or 4) into the project folder
// folder(1:folder_length), in the order 101, 102, 110, 103, 104, 105, 106, 107, 108, 109. highest
// (0 on entry) returns the highest picture index drawn (number - 100). The load count of m05 is
// unpacked while the pictures are drawn and packed again on return.
void Ausgra(const plat::Text<14> &print_file, const plat::Text<80> &folder, int &folder_length, int &highest);

} // namespace qel
