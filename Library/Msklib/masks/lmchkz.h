// The meaning of the last key for a field: exit codes, cursor moves and edits.
#pragma once

#include <string>

namespace msk {

// Interprets the last event for the field text of n characters: sets the field exit code (-1 none)
// and the key class, moves the cursor and edits the text.
void Lmchkz(std::string &text, int n);
// Puts the typed character (ANSI turned into the code page) into the field at the cursor.
void Actcha(std::string &text, int n);
// Checks the typed character of a numeric field: reject 0 allowed, 1 refused (one beep). A yes/no
// field takes "J"/"j" as "1" and "N"/"n" as "0".
void Chknum(int &reject);
// Right-aligns the first k - 1 characters of the field and puts the cursor after it; k = 1 clears
// the field.
void Actbla(std::string &text, int n, int k);
// Line-editing step at the cursor: mode 1 inserts a blank, 2 deletes at the cursor, 3 deletes
// before it; redraws the field and keeps an open list's search in step.
void Lmzelb(int mode, std::string &text, int n);

} // namespace msk
