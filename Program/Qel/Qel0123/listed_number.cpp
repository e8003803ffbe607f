// The listing's form of a number in a fixed field: no sign on a zero, a blank before every number,
// decimals given up before the value is lost.
#include "Program/Qel/Qel0123/listed_number.h"

#include "platform/runtime/format.h"

#include <cmath>

namespace qel {

namespace {
// Whether Fw.d shows no digit but zeros; a value of 1 or more always has one.
bool rounds_to_zero(double value, int d, bool is_float) {
    if (!(std::fabs(value) < 1))
        return false;
    return plat::fmt_f(value, d + 3, d, is_float).find_first_of("123456789") == std::string::npos;
}

std::string listed_as(double value, int w, int d, bool is_float) {
    for (int k = d; k >= 0; --k) {
        std::string s = plat::fmt_f(value, w, k, is_float);
        if (s.find('*') != std::string::npos)
            continue; // too wide even without the blank
        if (rounds_to_zero(value, k, is_float))
            s = plat::fmt_f(0.0, w, k);
        if (s[0] == ' ')
            return s;
    }
    return plat::fmt_f(value, w, d, is_float);
}
} // namespace

std::string listed(double value, int w, int d) {
    return listed_as(value, w, d, false);
}

std::string listed(float value, int w, int d) {
    return listed_as(value, w, d, true);
}

double signless_zero(double value, int d) {
    return rounds_to_zero(value, d, false) ? 0.0 : value;
}

float signless_zero(float value, int d) {
    return rounds_to_zero(value, d, true) ? 0.0f : value;
}

} // namespace qel
