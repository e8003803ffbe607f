// Fields of the text hand-over files: integers in the narrowest width that fits, fixed-width
// integers and reals as the hand-over records hold them, and reading them back with a status.
#pragma once

#include <string>
#include <string_view>

namespace msk {

// The integer in the narrowest of I1..I5 that fits, I10 from 100000 on, left in a 14-character
// field. Negative values keep their sign in the narrowest width that holds it.
std::string narrow_int_field(long long value);
// Right-aligned integer of width w; asterisks when it does not fit.
std::string int_field(long long value, int w);
// Fixed-point real of width w with d decimals, rounded half away from zero on its decimal value;
// asterisks when it does not fit.
std::string real_field(double value, int w, int d);
// Reads an integer from a field (blanks ignored); false when the field holds anything else.
bool read_int_field(std::string_view field, long long &value);
// Reads a real from a field; without a decimal point d implied decimals apply.
bool read_real_field(std::string_view field, int d, double &value);

} // namespace msk
