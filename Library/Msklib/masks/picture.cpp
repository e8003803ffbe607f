// Number pictures of the numeric fields: a value is turned into its shortest decimal digits once,
// and rounding, the fixed or exponent form and the overflow asterisks work on those digits.
#include "Library/Msklib/masks/picture.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace msk {
namespace {

// 0.dig x 10^exp; zero has no digits.
struct Decimal {
    bool neg = false;
    std::string dig;
    int exp = 0;
};

Decimal shortest(float value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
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
        e10 = std::atoi(
            std::string(static_cast<const char *>(p + 1), static_cast<const char *>(r.ptr)).c_str());
    const std::size_t first = dig.find_first_not_of('0');
    if (first == std::string::npos) {
        x.neg = false;
        return x;
    }
    const std::size_t last = dig.find_last_not_of('0');
    x.dig = dig.substr(first, last - first + 1);
    x.exp = e10 + 1 - static_cast<int>(first);
    return x;
}

void round_keep(Decimal &x, int keep) {
    if (x.dig.empty() || keep >= static_cast<int>(x.dig.size()))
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
    const std::size_t last = x.dig.find_last_not_of('0');
    x.dig.resize(last == std::string::npos ? 0 : last + 1);
}

std::string fit(const std::string &s, int w) {
    if (static_cast<int>(s.size()) > w)
        return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*');
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

char digit_at(const Decimal &x, int k) {
    return k >= 0 && k < static_cast<int>(x.dig.size()) ? x.dig[static_cast<std::size_t>(k)] : '0';
}

} // namespace

bool parse_picture(std::string_view text, Picture &p) {
    std::string s;
    for (char c : text)
        if (c != '(' && c != ')' && c != ' ')
            s += c;
    if (s.size() < 2)
        return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    if (letter != 'I' && letter != 'F' && letter != 'E')
        return false;
    const std::size_t dot = s.find('.');
    const std::string ws = s.substr(1, dot == std::string::npos ? std::string::npos : dot - 1);
    const std::string ds = dot == std::string::npos ? "" : s.substr(dot + 1);
    if (ws.empty() || ws.size() > 2)
        return false;
    for (char c : ws + ds)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    p.letter = letter;
    p.width = std::atoi(ws.c_str());
    p.decimals = ds.empty() ? 0 : std::atoi(ds.c_str());
    return p.width > 0 && (letter == 'I' || dot != std::string::npos);
}

std::string write_int(long long value, int w) {
    return fit(std::to_string(value), w);
}

long long round_away(double value) {
    return static_cast<long long>(std::round(value));
}

std::string write_fixed(float value, int w, int d) {
    if (!std::isfinite(value))
        return std::string(static_cast<std::size_t>(w), '*');
    Decimal x = shortest(value);
    round_keep(x, x.exp + d);
    std::string ip;
    if (!x.dig.empty())
        for (int i = 0; i < x.exp; ++i)
            ip += digit_at(x, i);
    std::string frac;
    for (int i = 0; i < d; ++i)
        frac += x.dig.empty() ? '0' : digit_at(x, x.exp + i);
    const std::string sign = x.neg ? "-" : "";
    std::string s = sign + (ip.empty() ? "0" : ip) + "." + frac;
    if (static_cast<int>(s.size()) > w && ip.empty())
        s = sign + "." + frac;
    return fit(s, w);
}

std::string write_exp(float value, int w, int d) {
    if (!std::isfinite(value))
        return std::string(static_cast<std::size_t>(w), '*');
    Decimal x = shortest(value);
    round_keep(x, d);
    std::string mant;
    for (int i = 0; i < d; ++i)
        mant += digit_at(x, i);
    const int e = x.dig.empty() ? 0 : x.exp;
    const int ae = std::abs(e);
    std::string ep;
    if (ae <= 99)
        ep = std::string("E") + (e < 0 ? "-" : "+") + (ae < 10 ? "0" : "") + std::to_string(ae);
    else if (ae <= 999)
        ep = std::string(e < 0 ? "-" : "+") + std::to_string(ae);
    else
        return std::string(static_cast<std::size_t>(w), '*');
    const std::string sign = x.neg ? "-" : "";
    std::string s = sign + "0." + mant + ep;
    if (static_cast<int>(s.size()) > w)
        s = sign + "." + mant + ep;
    return fit(s, w);
}

std::string write_picture(const Picture &p, float value) {
    switch (p.letter) {
    case 'I':
        if (!std::isfinite(value) || std::fabs(value) > 9.0e18f)
            return std::string(static_cast<std::size_t>(p.width), '*');
        return write_int(round_away(value), p.width);
    case 'E':
        return write_exp(value, p.width, p.decimals);
    default:
        return write_fixed(value, p.width, p.decimals);
    }
}

namespace {

// A number without blanks: [sign] digits [. digits] [exponent]; the exponent is E or D with an
// optional sign, or a sign alone.
bool parse_compact(const std::string &s, double &value) {
    if (s.empty()) {
        value = 0;
        return true;
    }
    std::size_t i = 0;
    std::string norm;
    if (s[i] == '+' || s[i] == '-')
        norm += s[i++];
    int digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        norm += s[i++];
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        norm += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            norm += s[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < s.size()) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
        std::string ex = "e";
        if (c == 'E' || c == 'D') {
            ++i;
        } else if (c != '+' && c != '-') {
            return false;
        }
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ex += s[i++];
        int ed = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ex += s[i++];
            ++ed;
        }
        if (ed == 0 || i != s.size())
            return false;
        norm += ex;
    }
    char *end = nullptr;
    const double v = std::strtod(norm.c_str(), &end);
    if (end != norm.c_str() + norm.size() || !std::isfinite(v) ||
        std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    value = v;
    return true;
}

} // namespace

bool read_field_real(std::string_view field, double &value) {
    std::string s;
    for (char c : field) {
        if (c == ',')
            break;
        if (c != ' ')
            s += c;
    }
    return parse_compact(s, value);
}

bool read_free_real(std::string_view text, double &value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::string s;
    while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '/' && text[i] != '\0')
        s += text[i++];
    if (s.empty())
        return false;
    return parse_compact(s, value);
}

float round_e8(float value) {
    Decimal x = shortest(value);
    round_keep(x, 8);
    if (x.dig.empty())
        return 0.0f;
    const std::string s = std::string(x.neg ? "-" : "") + "0." + x.dig + "e" + std::to_string(x.exp);
    return std::strtof(s.c_str(), nullptr);
}

} // namespace msk
