// The field editor: one input field edited in place until it is left.
#pragma once

#include <string>
#include <string_view>

namespace msk {

// Edits the field of n characters at (col, row), the cursor starting at column cursor. text is shown;
// buffer receives the edited text. Ends with the field exit code in the field-editor state, and on
// a mouse exit the clicked cell in field row and column. Returns at once while a pull-down list has
// taken over the input and continues where it left off when called again.
void Strinp(int cursor, int col, std::string &buffer, std::string_view text, int n, int row);
// Hides the cursor before a redraw: the cursor is a coloured cell here, so nothing to do.
void Lmdelc();

} // namespace msk
