// Number fields of the format descriptors. A value is first turned into its shortest exact decimal
// digits; rounding, the choice of F or E form and the overflow asterisks then work on those digits.
#include "format_number.h"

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

std::string right(const std::string &s, int w) {
    if (static_cast<int>(s.size()) > w)
        return stars(w);
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

std::string sign_of(bool neg, bool plus) {
    return neg ? "-" : plus ? "+" : "";
}

// Infinity and NaN have no digits: their name, or asterisks when it does not fit.
bool non_finite(double v, int w, std::string &out) {
    if (std::isfinite(v))
        return false;
    out = right(std::isnan(v) ? "NaN" : v < 0 ? "-Inf" : "Inf", w);
    return true;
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
    std::string dig;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.')
            dig += *p;
    int e10 = 0;
    if (p < r.ptr && *p == 'e')
        e10 = std::atoi(std::string(p + 1, static_cast<const char *>(r.ptr)).c_str());
    std::size_t first = dig.find_first_not_of('0');
    if (first == std::string::npos) {
        x.neg = false; // a negative zero is written as zero
        return x;
    }
    std::size_t last = dig.find_last_not_of('0');
    x.dig = dig.substr(first, last - first + 1);
    x.exp = e10 + 1 - static_cast<int>(first);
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
    Decimal x = shortest(value, is_float);
    round_keep(x, x.exp + d);
    std::string int_part;
    if (!x.zero())
        for (int i = 0; i < x.exp; ++i)
            int_part += i < static_cast<int>(x.dig.size()) ? x.dig[static_cast<std::size_t>(i)] : '0';
    std::string frac;
    for (int i = 0; i < d; ++i) {
        const int k = (x.zero() ? 0 : x.exp) + i;
        frac += (k >= 0 && k < static_cast<int>(x.dig.size())) ? x.dig[static_cast<std::size_t>(k)] : '0';
    }
    const std::string sign = sign_of(x.neg, plus);
    if (!int_part.empty())
        return right(sign + int_part + "." + frac, w);
    const std::string with_zero = sign + "0." + frac;
    if (static_cast<int>(with_zero.size()) <= w || d == 0)
        return right(with_zero, w);
    return right(sign + "." + frac, w);
}

// Ew.d / Dw.d: 0.ddd followed by the exponent, "E+dd" up to 99 and "+ddd" up to 999 without Ee,
// exactly e digits after the letter with Ee; the leading zero only when the field has room.
std::string e_field(double value, bool is_float, int w, int d, int e, bool fixed_e, char letter, bool plus) {
    if (d < 1) // 0.E+00 would show no digit of the value
        return stars(w);
    std::string out;
    if (non_finite(value, w, out))
        return out;
    Decimal x = shortest(value, is_float);
    round_keep(x, d);
    const int ex = x.zero() ? 0 : x.exp;
    std::string mant;
    for (int i = 0; i < d; ++i)
        mant += i < static_cast<int>(x.dig.size()) ? x.dig[static_cast<std::size_t>(i)] : '0';
    const int mag = ex < 0 ? -ex : ex;
    const char esign = ex < 0 ? '-' : '+';
    std::string etext;
    if (fixed_e) {
        std::string digits = std::to_string(mag);
        if (static_cast<int>(digits.size()) > e)
            return stars(w);
        etext = std::string(1, letter) + esign +
                std::string(static_cast<std::size_t>(e) - digits.size(), '0') + digits;
    } else if (mag <= 99) {
        etext = std::string(1, letter) + esign + (mag < 10 ? "0" : "") + std::to_string(mag);
    } else if (mag <= 999) {
        etext = std::string(1, esign) + std::to_string(mag);
    } else {
        return stars(w);
    }
    const std::string sign = sign_of(x.neg, plus);
    const std::string with_zero = sign + "0." + mant + etext;
    if (static_cast<int>(with_zero.size()) <= w)
        return right(with_zero, w);
    return right(sign + "." + mant + etext, w);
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
    const std::string tail(static_cast<std::size_t>(n), ' ');
    // The F form takes w - n columns; when it does not fit, the whole field is asterisks.
    auto fixed = [&](int decimals) {
        if (w - n < 1)
            return stars(w);
        const std::string f = f_field(value, is_float, w - n, decimals, plus);
        return f.find('*') != std::string::npos ? stars(w) : f + tail;
    };
    Decimal x = shortest(value, is_float);
    if (x.zero())
        return fixed(d > 0 ? d - 1 : 0);
    round_keep(x, d);
    const int k = x.exp;
    if (k >= 0 && k <= d)
        return fixed(d - k);
    return e_field(value, is_float, w, d, e, fixed_e, 'E', plus);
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
