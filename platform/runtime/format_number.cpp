// Number fields of the format descriptors. A value is first turned into its shortest exact decimal
// digits; rounding, the choice of F or E form and the overflow asterisks then work on those digits.
#include "format_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace plat::fmt_num {

namespace {

std::string stars(int w) {
    return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*');
}

// The text right-aligned in w columns, or asterisks when it does not fit.
std::string right(std::string s, int w) {
    if (static_cast<int>(s.size()) > w)
        return stars(w);
    s.insert(0, static_cast<std::size_t>(w) - s.size(), ' ');
    return s;
}

const char *sign_of(bool neg, bool plus) {
    return neg ? "-" : plus ? "+" : "";
}

// Infinity and NaN have no digits: their name, or asterisks when it does not fit.
bool non_finite(double v, int w, std::string &out) {
    if (std::isfinite(v))
        return false;
    out = right(std::isnan(v) ? "NaN" : v < 0 ? "-Inf" : "Inf", w);
    return true;
}

// Digit k of 0.dig, zero outside the digits.
char digit_at(const Decimal &x, int k) {
    return k >= 0 && k < static_cast<int>(x.dig.size()) ? x.dig[static_cast<std::size_t>(k)] : '0';
}

// The field of w columns holding text of len characters at its right end, or asterisks when it
// does not fit; the caller writes the text from the returned position.
char *field_for(std::string &out, int w, int len) {
    if (len > w) {
        out = stars(w);
        return nullptr;
    }
    out.assign(static_cast<std::size_t>(w), ' ');
    return out.data() + (w - len);
}

char *put(char *p, std::string_view text) {
    return std::copy(text.begin(), text.end(), p);
}

// Writes the sign, the first int_digits digits of x or the leading zero, the point and the
// decimals from digit first on.
char *put_number(char *p, std::string_view sign, const Decimal &x, int int_digits, bool lead_zero, int first,
                 int decimals) {
    p = put(p, sign);
    for (int i = 0; i < int_digits; ++i)
        *p++ = digit_at(x, i);
    if (lead_zero)
        *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < decimals; ++i)
        *p++ = digit_at(x, first + i);
    return p;
}

// The F and E forms of a value's shortest digits (not yet rounded); the field writers below share
// them, so that G finds its digits once.
std::string f_form(Decimal x, int w, int d, bool plus) {
    round_keep(x, x.exp + d);
    const int int_digits = x.zero() ? 0 : std::max(x.exp, 0);
    const int first = x.zero() ? 0 : x.exp; // the digit after the point
    const std::string_view sign = sign_of(x.neg, plus);
    const int decimals = std::max(d, 0);
    bool lead_zero = int_digits == 0;
    int len = static_cast<int>(sign.size()) + std::max(int_digits, 1) + 1 + decimals;
    if (lead_zero && len > w && d != 0) { // no room for the leading zero
        lead_zero = false;
        --len;
    }
    std::string out;
    if (char *p = field_for(out, w, len))
        put_number(p, sign, x, int_digits, lead_zero, first, decimals);
    return out;
}

std::string e_form(Decimal x, int w, int d, int e, bool fixed_e, char letter, bool plus) {
    round_keep(x, d);
    const int ex = x.zero() ? 0 : x.exp;
    const int mag = ex < 0 ? -ex : ex;
    const char esign = ex < 0 ? '-' : '+';
    std::string etext;
    if (fixed_e) {
        const std::string digits = std::to_string(mag);
        if (static_cast<int>(digits.size()) > e)
            return stars(w);
        etext.append(1, letter).append(1, esign).append(static_cast<std::size_t>(e) - digits.size(), '0');
        etext += digits;
    } else if (mag <= 99) {
        etext = {letter, esign, static_cast<char>('0' + mag / 10), static_cast<char>('0' + mag % 10)};
    } else if (mag <= 999) {
        etext = {esign, static_cast<char>('0' + mag / 100), static_cast<char>('0' + mag / 10 % 10),
                 static_cast<char>('0' + mag % 10)};
    } else {
        return stars(w);
    }
    const std::string_view sign = sign_of(x.neg, plus);
    int len = static_cast<int>(sign.size() + 2 + etext.size()) + d;
    const bool lead_zero = len <= w;
    if (!lead_zero) // no room for the leading zero
        --len;
    std::string out;
    if (char *p = field_for(out, w, len))
        put(put_number(p, sign, x, 0, lead_zero, 0, d), etext);
    return out;
}

} // namespace

Decimal shortest(double value, bool is_float) {
    char buf[64];
    std::to_chars_result r =
        is_float
            ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value), std::chars_format::scientific)
            : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    Decimal x;
    const char *p = buf;
    if (*p == '-') {
        x.neg = true;
        ++p;
    }
    // "d.ddde+xx": the digits without the point, then the exponent
    char dig[sizeof buf];
    int n = 0;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.')
            dig[n++] = *p;
    int e10 = 0;
    if (p < r.ptr && *p == 'e') {
        ++p;
        if (p < r.ptr && *p == '+')
            ++p;
        std::from_chars(p, r.ptr, e10);
    }
    int first = 0;
    while (first < n && dig[first] == '0')
        ++first;
    if (first == n) {
        x.neg = false; // a negative zero is written as zero
        return x;
    }
    int last = n - 1;
    while (dig[last] == '0')
        --last;
    x.dig.assign(dig + first, static_cast<std::size_t>(last - first + 1));
    x.exp = e10 + 1 - first;
    return x;
}

void round_keep(Decimal &x, int keep) {
    if (x.zero() || keep >= static_cast<int>(x.dig.size()))
        return;
    if (keep < 0) {
        x.dig.clear();
        return;
    }
    const bool up = x.dig[static_cast<std::size_t>(keep)] >= '5';
    x.dig.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && x.dig[static_cast<std::size_t>(i)] == '9')
            x.dig[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            x.dig.insert(x.dig.begin(), '1');
            ++x.exp;
        } else {
            ++x.dig[static_cast<std::size_t>(i)];
        }
    }
    std::size_t last = x.dig.find_last_not_of('0');
    x.dig.resize(last == std::string::npos ? 0 : last + 1);
}

std::string int_field(long long value, int w, int m, bool plus) {
    const bool neg = value < 0;
    unsigned long long mag =
        neg ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    if (m == 0 && mag == 0) // Iw.0 of zero is a blank field, with or without SP
        return std::string(static_cast<std::size_t>(w > 0 ? w : 0), ' ');
    std::string dig = std::to_string(mag);
    if (m > 0 && static_cast<int>(dig.size()) < m)
        dig.insert(0, static_cast<std::size_t>(m) - dig.size(), '0');
    return right(sign_of(neg, plus) + dig, w);
}

// Fw.d: the value rounded to d decimals; the leading zero of a value below 1 is dropped when the
// field has no room for it; a negative value that rounds to zero keeps its sign ("-.00").
std::string f_field(double value, bool is_float, int w, int d, bool plus) {
    std::string out;
    if (non_finite(value, w, out))
        return out;
    return f_form(shortest(value, is_float), w, d, plus);
}

// Ew.d / Dw.d: 0.ddd followed by the exponent, "E+dd" up to 99 and "+ddd" up to 999 without Ee,
// exactly e digits after the letter with Ee; the leading zero only when the field has room.
std::string e_field(double value, bool is_float, int w, int d, int e, bool fixed_e, char letter, bool plus) {
    if (d < 1) // 0.E+00 would show no digit of the value
        return stars(w);
    std::string out;
    if (non_finite(value, w, out))
        return out;
    return e_form(shortest(value, is_float), w, d, e, fixed_e, letter, plus);
}

// Gw.d: F form with d significant digits followed by blanks where the exponent would stand, when
// the rounded value lies in 0.1 <= |x| < 10^d; the E form otherwise.
std::string g_field(double value, bool is_float, int w, int d, int e, bool fixed_e, bool plus) {
    if (d < 1)
        return stars(w);
    std::string out;
    if (non_finite(value, w, out))
        return out;
    const int n = fixed_e ? e + 2 : 4;
    const Decimal x = shortest(value, is_float);
    // The F form takes w - n columns; when it does not fit, the whole field is asterisks.
    auto fixed = [&](int decimals) {
        if (w - n < 1)
            return stars(w);
        std::string f = f_form(x, w - n, decimals, plus);
        if (f.find('*') != std::string::npos)
            return stars(w);
        f.append(static_cast<std::size_t>(n), ' ');
        return f;
    };
    if (x.zero())
        return fixed(d > 0 ? d - 1 : 0);
    Decimal rounded = x;
    round_keep(rounded, d);
    const int k = rounded.exp;
    if (k >= 0 && k <= d)
        return fixed(d - k);
    return e_form(x, w, d, e, fixed_e, 'E', plus);
}

namespace {

// The field without blanks: blanks are dropped, or read as zeros after the first non-blank.
std::string squeeze(std::string_view field, bool blank_zero) {
    std::string s;
    for (char c : field) {
        if (c == ' ' || c == '\t') {
            if (blank_zero && !s.empty())
                s += '0';
            continue;
        }
        s += c;
    }
    return s;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

template <typename T> bool parse_real_t(std::string_view field, int d, bool blank_zero, T &value) {
    const std::string s = squeeze(field, blank_zero);
    if (s.empty()) {
        value = 0;
        return true;
    }
    std::size_t i = 0;
    bool neg = false;
    if (s[i] == '+' || s[i] == '-')
        neg = s[i++] == '-';
    std::string digits;
    int frac = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (is_digit(s[i])) {
            digits += s[i];
            if (point)
                ++frac;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty())
        return false;
    long long ex = 0;
    if (i < s.size()) {
        char c = s[i];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q') {
            ++i;
            c = i < s.size() ? s[i] : '\0';
        }
        bool eneg = false;
        if (c == '+' || c == '-') {
            eneg = c == '-';
            ++i;
        }
        if (i >= s.size() || !is_digit(s[i]))
            return false;
        for (; i < s.size() && is_digit(s[i]); ++i)
            if (ex < 100000)
                ex = ex * 10 + (s[i] - '0');
        if (i != s.size())
            return false;
        if (eneg)
            ex = -ex;
    }
    ex -= point ? frac : d;
    const std::string text = digits + "e" + std::to_string(ex);
    T v{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::scientific);
    if (r.ec == std::errc::result_out_of_range) {
        if (ex >= 0)
            return false;
        v = 0; // below the smallest number: zero
    } else if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        return false;
    }
    value = neg ? -v : v;
    return true;
}

} // namespace

bool parse_int(std::string_view field, bool blank_zero, long long &value) {
    const std::string s = squeeze(field, blank_zero);
    if (s.empty()) {
        value = 0;
        return true;
    }
    std::size_t i = 0;
    bool neg = false;
    if (s[i] == '+' || s[i] == '-')
        neg = s[i++] == '-';
    if (i >= s.size())
        return false;
    unsigned long long mag = 0;
    for (; i < s.size(); ++i) {
        if (!is_digit(s[i]))
            return false;
        mag = mag * 10 + static_cast<unsigned>(s[i] - '0');
        if (mag > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            return false;
    }
    value = neg ? -static_cast<long long>(mag) : static_cast<long long>(mag);
    return true;
}

bool parse_real(std::string_view field, int d, bool blank_zero, double &value) {
    return parse_real_t(field, d, blank_zero, value);
}
bool parse_real(std::string_view field, int d, bool blank_zero, float &value) {
    return parse_real_t(field, d, blank_zero, value);
}

bool parse_logical(std::string_view field, bool &value) {
    std::size_t i = field.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        value = false;
        return true;
    }
    if (field[i] == '.')
        ++i;
    if (i >= field.size())
        return false;
    const char c = field[i];
    if (c == 'T' || c == 't')
        value = true;
    else if (c == 'F' || c == 'f')
        value = false;
    else
        return false;
    return true;
}

} // namespace plat::fmt_num
