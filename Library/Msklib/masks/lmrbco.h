// Integers written into and read from a blank-separated line, and the used length of a text.
#pragma once

#include <string>
#include <string_view>

namespace msk {

// Writes value with "(I4)", appends its non-blank characters to line at pos and moves pos past them
// and one blank.
void Lmwbco(std::string &line, int &pos, int value);
// From pos of line (n characters) skips blanks, reads the following non-blank characters as an
// integer into value and leaves pos after them.
void Lmrbco(int n, std::string_view line, int &pos, int &value);
// Position of the last non-blank character among the first n; 1 when all are blank.
int Lmstrl(int n, std::string_view text);

} // namespace msk
