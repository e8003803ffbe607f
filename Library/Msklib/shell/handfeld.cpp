// Writes and reads the integer and real fields of the text hand-over files. Rounding is half away
// from zero on the exact decimal value of the number, not on its binary approximation.
#include "Library/Msklib/shell/handfeld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace msk {

// From 100000 on the number is right-aligned in 10 columns before the padding, so 100000 becomes
// four blanks, the digits, four blanks, while 99999 starts in column 1. Above ten digits int_field
// returns ten asterisks. The max keeps a long negative number from being cut at 14.
std::string narrow_int_field(long long value) {
    std::string out = value >= 100000 ? int_field(value, 10) : std::to_string(value);
    out.resize(std::max<std::size_t>(out.size(), 14), ' ');
    return out;
}

std::string int_field(long long value, int w) {
    const std::string digits = std::to_string(value);
    // The sign takes a column too: -12 needs w = 3.
    if (static_cast<int>(digits.size()) > w)
        return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - digits.size(), ' ') + digits;
}

std::string real_field(double value, int w, int d) {
    // Keeps the rounding digit fp[d] inside the 200 decimals printed below.
    d = std::clamp(d, 0, 60);
    if (!std::isfinite(value))
        return std::string(static_cast<std::size_t>(w), '*');
    // The exact decimal expansion, then rounding half away from zero at decimal d.
    char buf[512];
    // The largest double has 309 integer digits; with the point, 200 decimals and the null that
    // makes 511 bytes.
    std::snprintf(buf, sizeof buf, "%.200f", std::fabs(value));
    std::string s = buf;
    const auto dot = s.find('.');
    std::string ip = s.substr(0, dot), fp = s.substr(dot + 1);
    // This one digit decides: 0.125 with d = 2 goes up to 0.13, but 2.675 is stored as 2.67499...
    // and gives 2.67.
    const bool up = fp[static_cast<std::size_t>(d)] >= '5';
    std::string digits = ip + fp.substr(0, static_cast<std::size_t>(d));
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        // The carry runs through nines: 9.996 with d = 2 turns 999 into 000, then 1000, which
        // splits from the right into 10 and 00.
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[static_cast<std::size_t>(i)];
    }
    ip = digits.substr(0, digits.size() - static_cast<std::size_t>(d));
    fp = digits.substr(digits.size() - static_cast<std::size_t>(d));
    while (ip.size() > 1 && ip[0] == '0')
        ip.erase(0, 1);
    // A value rounded to zero loses its minus: -0.004 with d = 2 prints 0.00.
    bool zero =
        ip.find_first_not_of('0') == std::string::npos && fp.find_first_not_of('0') == std::string::npos;
    std::string out = ((value < 0 && !zero) ? "-" : "") + ip + "." + fp;
    if (static_cast<int>(out.size()) > w && ip == "0")
        out = ((value < 0 && !zero) ? "-" : "") + std::string(".") + fp; // the optional leading zero
    if (static_cast<int>(out.size()) > w)
        return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - out.size(), ' ') + out;
}

// The field without its blanks and NULs.
static std::string squeezed(std::string_view field) {
    // Inner blanks vanish as well, so "1 234" reads as 1234.
    std::string s;
    for (char c : field)
        if (c != ' ' && c != '\0')
            s.push_back(c);
    return s;
}

bool read_int_field(std::string_view field, long long &value) {
    const std::string s = squeezed(field);
    value = 0;
    if (s.empty())
        return true; // a blank field reads as 0
    std::size_t i = 0;
    bool neg = false;
    if (s[0] == '+' || s[0] == '-') {
        neg = s[0] == '-';
        i = 1;
    }
    // A lone sign is refused; 18 digits at most cannot overflow a long long.
    if (i == s.size() || s.size() - i > 18)
        return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    value = neg ? -v : v;
    return true;
}

bool read_real_field(std::string_view field, int d, double &value) {
    const std::string s = squeezed(field);
    value = 0;
    if (s.empty())
        return true;
    char *end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size())
        return false;
    // With d = 2, "1234" reads as 12.34 and "12.5" stays 12.5.
    value = s.find('.') == std::string::npos ? v / std::pow(10.0, d) : v;
    return true;
}

} // namespace msk
