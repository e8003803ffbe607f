// Number pictures of numeric fields ("I5", "F6.1", "E12.4"): writing a value into its field,
// reading a typed or pasted number, and the rounding of a value through a picture. Rounding is
// half away from zero on the decimal value; a number that does not fit is written as asterisks.
#pragma once

#include <string>
#include <string_view>

namespace msk {

struct Picture {
    char letter = 'F'; // I, F or E
    int width = 0;
    int decimals = 0;
};

// "(F6.1)" or "F6.1"; false when the text is no picture.
bool parse_picture(std::string_view text, Picture &p);
// The value written with the picture (width characters).
std::string write_picture(const Picture &p, float value);
std::string write_fixed(float value, int w, int d);
std::string write_exp(float value, int w, int d);
std::string write_int(long long value, int w);
// A numeric field read as with "(F20.0)": blanks are ignored, the field ends at a comma, an all-blank
// field is 0. False for anything that is no number or lies outside the range of a real.
bool read_field_real(std::string_view field, double &value);
// The first value of a free-format text (ended by a blank, comma or slash). False when none.
bool read_free_real(std::string_view text, double &value);
// The value kept to 8 significant digits (written with "(E20.8)" and read back).
float round_e8(float value);
long long round_away(double value);

} // namespace msk
