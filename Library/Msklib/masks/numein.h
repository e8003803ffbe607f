// Numeric fields: a value shown or edited through its number picture.
#pragma once

#include <string>
#include <string_view>

namespace msk {

// The numeric field of nch picture characters at (col, row). Mode 1 shows value and returns exit 4.
// Mode 2 edits until the text is a number within min and max (a refused one beeps and the field
// starts again): result is that number; exit the field exit code. A field left by a key with an exit
// code above 0 keeps value as result, except 999, which becomes 0 with the default deflt taken. A picture
// longer than 3 for "I", another letter than I, F or E, or a width over 19 ends the program with
// its "*F*NUMEIN" message (throws plat::ProgramEnd).
void Numein(int col, int row, int nch, std::string_view picture, float value, float deflt, int &exit,
            int mode, float &result, float min, float max);
// Our helper: a wrong argument of a field routine: the message, then the end of the program.
[[noreturn]] void field_stop(const std::string &text);

} // namespace msk
