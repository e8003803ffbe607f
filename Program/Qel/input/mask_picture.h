// The shipped picture beside a geometry mask.
#pragma once

#include <string_view>

namespace qel::input {

// Shows the mask picture `name` (its name without trailing blanks) in the picture area with the
// margins in text rows; the name is kept in line `line` of the mask texts, as the picture area
// reads it from there. A picture that is not in the work folder leaves the area empty and says so
// on the window's text output.
void show_mask_picture(std::string_view name, int line, float left, float right, float bottom, float top);

} // namespace qel::input
