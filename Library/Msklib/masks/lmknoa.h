// Buttons of the masks: raised and pressed faces, hot-key letters, and the test whether a button was
// hit by its hot key or a click.
#pragma once

#include <string>
#include <string_view>

namespace msk {

// Raised button of n cells at (col, row) with label text. A negative col draws a flat face at
// |col| without edges (the clock).
void Lmknoa(int row, int col, std::string_view text, int n);
// Pressed button of n cells.
void Lmknoe(int row, int col, std::string_view text, int n);
// Redraws the label character(s) at (col, row) in the hot-key colour, on the raised face (pressed 0,
// x = cell left + offset) or the pressed one.
void Lmkns1(int row, int col, std::string_view letter, int n, int pressed, int offset);
// Draws the button pressed (pressed != 0) or raised and marks its label character hotpos (> 0).
void Lmknop(int col, int row, int n, std::string_view text, int hotpos, int pressed);
// Button test: exit is always 4 and hit 0 first. Mode 1 only draws the button raised when hitvalue
// is 1. Otherwise a hot key matching label character hotpos gives hit 1 (the key is used up: key
// class -1), and a mouse exit on a cell of the button gives hit = hitvalue.
void Lmtein(int col, int row, int n, std::string_view text, int hotpos, int &exit, int mode, int hitvalue,
            int &hit);
// n characters of text as a label buffer (blank-padded).
std::string Lmspr2(int n, std::string_view text);

// Our helpers: whether a key code is a hot key (Alt with a letter or digit), the letter it stands
// for (code page 850, 0 for none), and the binding tag of a numeric field for a binding number.
bool is_hot_key(int code);
char hot_key_letter(int code);
std::string binding_tag(int number);

} // namespace msk
