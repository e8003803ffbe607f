// Mask texts of the input program and the one field routine of its row masks.
#pragma once

#include <string>
#include <string_view>

namespace qel::input {

// Loads block `block` of "RUVO1.MSK" into ctext and returns its line count c, line length w, first
// row y and first column x. A missing block, or a read error (reported on the window's text
// output), leaves c, w, y, x as the last block read left them (or as they came). A missing file is
// created by nobody: c = w = 0, y = x = 1, a box says so and the program ends in order
// (end_after_failure, throws plat::ProgramEnd).
void Rdctxt(int block, int &c, int &w, int &y, int &x);
// Writes ctext lines 1..c, line k at (x, y + k - 1), w characters, box characters as lines; from
// the last line to the first.
void txtcab(int c, int w, int y, int x);
// The same placement, first line to last, in colours 1 and 2.
void Txtcin(int c, int w, int y, int x);
// A field that is a text when picture begins with "A", else a number (min and max its bounds).
void Algein(int col, int row, int n, std::string_view picture, float value, float deflt, int &exit, int mode,
            float &result, float min, float max, std::string_view text, std::string_view deftext,
            std::string &restext, int extra);

} // namespace qel::input
