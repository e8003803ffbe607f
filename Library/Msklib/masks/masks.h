// The routines of the mask library that masks and programs call: start-up and clock, the drawing of
// the mask screen, buttons, the keyboard and mouse reader, the field editor, the numeric and text
// fields and the screen image stores. Arguments are references as the masks pass them.
#pragma once

#include "platform/runtime/text.h"

#include <string>
#include <string_view>

namespace msk {

// Start-up, clock and wait (inimsk.cpp, lmtime.cpp).
void Inimsk(int mode);
void Lmtime();
void Lmtama();

// Platform wrappers (outte68x.cpp).
void outte68x(int y, int x, std::string_view text, int n);
std::string Oemans(std::string_view source, int n);
void tcolor(int index);
int Fontwa(int k);
int Winver();
int Bitpix();
int dostoqw(int x);
int dostoqy(int y);

// Mask state and cells (lmgpma.cpp).
void Lmgpma(int mode, int parameter, int &value);
void Lmxypi(int col, int n, int &x1, int &x2, int row, int &y1, int &y2);

// Mask screen (eas.cpp, lmseti.cpp, lmdraw.cpp, ciarka.cpp, endc.cpp).
void Eas();
void Easlin();
void Lmseti(int row, int col, std::string_view text, int n, int fg, int bg);
void Lmprin(int fg, int bg, int col, int row, int n, std::string_view text, int mode);
void Fnw(int col, int row, int n, std::string_view text);
void ciarka(int row, int col, int code);
void eboxf(int x1, int y1, int x2, int y2, int colour);
void Lmline(int x1, int y1, int x2, int y2, int slot, int mode);
void Lmfill(int row, int col, int nrows, int ncols, int slot);
void Lmphel(int row, int col, int nrows, int ncols, int mode);
void Lmfens(int row, int col, int nrows, int ncols);
void Lmumra(int row1, int col1, int row2, int col2, int dx1, int dy1, int dx2, int dy2, int slot, int mode);
void Lmtief(int row, int col, int n, std::string_view text);
void Lmtueb(int row, int col, int n, std::string_view text);
void Lmpaco(int flag);
void Belmsk(int n);
void Menspe(int flag);
void Menakt(int flag, int id);
void Endc(int &state, int &code);

// Buttons (lmknoa.cpp).
void Lmknoa(int row, int col, std::string_view text, int n);
void Lmknoe(int row, int col, std::string_view text, int n);
void Lmkns1(int row, int col, std::string_view letter, int n, int pressed, int offset);
void Lmknop(int col, int row, int n, std::string_view text, int hotpos, int pressed);
void Lmtein(int col, int row, int n, std::string_view text, int hotpos, int &exit, int mode, int hitvalue,
            int &hit);
std::string Lmspr2(int n, std::string_view text);

// Keyboard and mouse reader (reakbd.cpp, lmchkz.cpp). Field texts are n bytes of `text`.
void Reakbd(int &key, std::string &text, int n);
void Lmchkz(std::string &text, int n);
void Actcha(std::string &text, int n);
void Chknum(int &reject);
void Actbla(std::string &text, int n, int k);
void Lmzelb(int mode, std::string &text, int n);

// Field editor (strinp.cpp).
void Strinp(int cursor, int col, std::string &buffer, std::string_view text, int n, int row);
void Lmdelc();

// Numeric and text fields (numein.cpp, alfein.cpp, lmrbco.cpp).
void Numein(int col, int row, int nch, std::string_view picture, float value, float deflt, int &exit,
            int mode, float &result, float min, float max);
void Alfein(int col, int row, int n, std::string_view text, std::string_view deflt, int &exit, int mode,
            std::string &result, int extra = 0);
void Fne(int col, int row, int n, std::string_view picture, float value, char kind, float deflt,
         std::string_view deftext, int &exit, int mode, float &result, std::string &restext);
void Lmwbco(std::string &line, int &pos, int value);
void Lmrbco(int n, std::string_view line, int &pos, int &value);
int Lmstrl(int n, std::string_view text);

// Screen image stores (pdcopy.cpp).
void pdcopy(int mode, int x1, int y1, int x2, int y2);
void pacopy(int mode);
void Pdfrei();
void Pafrei();
void getimg(int x1, int y1, int x2, int y2);
void getput(int x, int y, int action);
void cpyimg(int x1, int y1, int x2, int y2, int w, int h, int action);

// Our helpers.
// Whether a key code is a hot key (Alt with a letter or digit) and the letter it stands for.
bool is_hot_key(int code);
char hot_key_letter(int code); // code page 850, 0 for no hot key
// The cell of the numeric field being shown or edited: a yes/no field there shows its "1" as "J"
// and anything else as "N".
void set_number_cell(int col, int row);
// Binding tag of a numeric field for a binding number.
std::string binding_tag(int number);
// A wrong argument of a field routine: the message, then the end of the program.
[[noreturn]] void field_stop(const std::string &text);

} // namespace msk
