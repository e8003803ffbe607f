// Which result pictures of a beam are drawn and under which names.
#pragma once

#include "platform/runtime/text.h"

namespace qel {

// The name of result picture `number` (101..110) as the listing refers to it: the position prefix
// (the first 8 characters of the print-file name, "datNNNN.") and the three digits. The pictures
// are written, and the listing names them, through this one function.
plat::Text<11> picture_reference(const plat::Text<14> &print_file, int number);

// Draws the result pictures the graphics choice of m07 asks for (after the run's remap: 0 none,
// 1 the short set, 2 all, 3 the pictures whose selection flag is 1 or 4) into the project folder
// folder(1:folder_length), in the order 101, 102, 110, 103, 104, 105, 106, 107, 108, 109. highest
// (0 on entry) returns the highest picture index drawn (number - 100). The load count of m05 is
// unpacked while the pictures are drawn and packed again on return.
void Ausgra(const plat::Text<14> &print_file, const plat::Text<80> &folder, int &folder_length, int &highest);

} // namespace qel
