// The listing parts and pictures of the output program that are not built yet, declared with their
// arguments so the run calls them in its order; each has an empty stand-in in pending_output.cpp
// until its own module replaces it.
#pragma once

#include "Program/Qel/output/design/design.h"
#include "platform/runtime/text.h"

namespace qel {

// Result pictures 101 to 110: print-file name, project folder and its used length, the highest
// picture index drawn (in/out, 0 on entry).
void Ausgra(const plat::Text<14> &print_file, const plat::Text<80> &folder, int &folder_length, int &highest);

} // namespace qel
