// The listing's form of a number in a fixed field: no sign on a zero, a blank before every number,
// decimals given up before the value is lost.
#include "Program/Qel/output/listed_number.h"

#include "platform/runtime/format.h"

namespace qel {

namespace {
std::string listed_as(double value, int w, int d, bool is_float) {
    for (int k = d; k >= 0; --k) {
        std::string s = plat::fmt_f(value, w, k, is_float);
        if (s.find('*') != std::string::npos)
            continue; // too wide even without the blank
        if (s.find_first_of("123456789") == std::string::npos)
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

} // namespace qel
