// The number fields of the format descriptors: Iw.m, Fw.d, Ew.d, Dw.d and Gw.d written from a value,
// and numeric and logical fields read into one. The list-directed records use the same readers.
#pragma once

#include <string>
#include <string_view>

namespace plat::fmt_num {

// A decimal number 0.dig x 10^exp, dig without leading or trailing zeros; zero has no digits.
struct Decimal {
    bool neg = false;
    std::string dig;
    int exp = 0;
    bool zero() const { return dig.empty(); }
};

// The shortest decimal form that reads back as the same value (of a float when `is_float`).
Decimal shortest(double value, bool is_float);

// Keeps `keep` significant digits, rounding half away from zero on the decimal digits.
void round_keep(Decimal &x, int keep);

std::string int_field(long long value, int w, int m, bool plus);
std::string f_field(double value, bool is_float, int w, int d, bool plus);
std::string e_field(double value, bool is_float, int w, int d, int e, bool fixed_e, char letter, bool plus);
std::string g_field(double value, bool is_float, int w, int d, int e, bool fixed_e, bool plus);

// Field readers: blanks are ignored (blank_zero: blanks after the first non-blank count as zeros);
// an all-blank field is 0. A real without "." has d implied decimals; an exponent is "E", "D" or
// "Q" with an optional sign, or a sign alone ("1.5-3"). False on a bad character or out of range.
bool parse_int(std::string_view field, bool blank_zero, long long &value);
bool parse_real(std::string_view field, int d, bool blank_zero, double &value);
bool parse_real(std::string_view field, int d, bool blank_zero, float &value);
// "T", ".T", "TRUE", ".FALSE." and so on; an all-blank field is false.
bool parse_logical(std::string_view field, bool &value);

} // namespace plat::fmt_num
