// Text fields, and the field that is a number or a text by its kind.
#pragma once

#include <string>
#include <string_view>

namespace msk {

// The text field of n characters at (col, row); extra is not read. Mode 1 shows text and returns
// exit 4; mode 2 edits and returns the exit code and in result the edited text (deflt for exit 999,
// the chosen item's text when a list item was chosen). n <= 0, a negative column or row ends the
// program with its "*F*ALFEIN" message (throws plat::ProgramEnd).
void Alfein(int col, int row, int n, std::string_view text, std::string_view deflt, int &exit, int mode,
            std::string &result, int extra = 0);
// kind "N" edits a number: picture "F5.0" (last character "0") becomes the integer field "I5", any
// other the real field "F..."; Numein then runs without limits. Any other kind edits picture as a
// text of n characters with deftext and restext.
void Fne(int col, int row, int n, std::string_view picture, float value, char kind, float deflt,
         std::string_view deftext, int &exit, int mode, float &result, std::string &restext);

} // namespace msk
