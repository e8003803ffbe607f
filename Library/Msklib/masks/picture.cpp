// Number pictures of the numeric fields: a value is turned into its shortest decimal digits once,
// and rounding, the fixed or exponent form and the overflow asterisks work on those digits.
#include "Library/Msklib/masks/picture.h"

#include "platform/runtime/format_number.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace msk {
namespace {

using plat::fmt_num::Decimal;
using plat::fmt_num::round_keep;

// write_fixed, write_exp and round_e8 start from these digits, so they round the decimal number
// and not its binary form. The value is 0.dig times 10 to the power exp: 123.4 has dig "1234" and
// exp 3. Zero has no digits.
Decimal shortest(float value) {
    return plat::fmt_num::shortest(value, true);
}

// Right-justifies s in w characters. A text that is too long becomes w asterisks, and the test
// before the subtraction keeps the unsigned difference from wrapping.
std::string fit(const std::string &s, int w) {
    if (static_cast<int>(s.size()) > w)
        return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*');
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// Positions outside the digits read as zero on both sides: 1200 (dig "12", exp 4) gets its last
// two zeros here, 0.05 (dig "5", exp -1) the zero after the point.
char digit_at(const Decimal &x, int k) {
    return k >= 0 && k < static_cast<int>(x.dig.size()) ? x.dig[static_cast<std::size_t>(k)] : '0';
}

} // namespace

// Use p only after true: "F6" fails at the last test, when p is already filled.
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
    // This also refuses signs and a second point, as in "F6.1.2".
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

// 2.5 gives 3 and -2.5 gives -3. The value must fit a long long, so write_picture tests the range
// first.
long long round_away(double value) {
    return static_cast<long long>(std::round(value));
}

std::string write_fixed(float value, int w, int d) {
    if (!std::isfinite(value))
        return std::string(static_cast<std::size_t>(w), '*');
    Decimal x = shortest(value);
    // The digits kept are those before the point plus d: 12.36 with d = 1 has exp 2, keeps three
    // digits and becomes 12.4.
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
    // The zero before the point gives way when space is short: 0.5 in two characters is ".5".
    if (static_cast<int>(s.size()) > w && ip.empty())
        s = sign + "." + frac;
    return fit(s, w);
}

std::string write_exp(float value, int w, int d) {
    if (!std::isfinite(value))
        return std::string(static_cast<std::size_t>(w), '*');
    Decimal x = shortest(value);
    // The mantissa has d significant digits: 1234.5 with d = 4 gives "0.1235E+04".
    round_keep(x, d);
    std::string mant;
    for (int i = 0; i < d; ++i)
        mant += digit_at(x, i);
    const int e = x.dig.empty() ? 0 : x.exp;
    const int ae = std::abs(e);
    std::string ep;
    // The exponent part stays four characters wide, because a third digit takes the place of the
    // "E".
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
        // The limit lies below 2 to the power 63 (about 9.22e18), so the conversion in round_away
        // cannot overflow.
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

// A number without blanks: [sign] digits [. digits] [exponent], read as the run time's number
// fields read it; the value must fit a 32-bit real, as the fields store it.
bool parse_compact(std::string_view s, double &value) {
    // The result goes to v first, so value keeps its old content when the text is refused.
    double v = 0;
    if (!plat::fmt_num::parse_real(s, 0, false, v) || std::fabs(v) > std::numeric_limits<float>::max())
        return false;
    value = v;
    return true;
}

} // namespace

// Blanks inside the number vanish too: "1 2.5" is 12.5 here, but 1 in read_free_real.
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
    // Zero returns early and without a sign, even for -0.
    if (x.dig.empty())
        return 0.0f;
    // The digits go back through text: dig "125" with exp 2 is read as "0.125e2", which is 12.5.
    const std::string s = std::string(x.neg ? "-" : "") + "0." + x.dig + "e" + std::to_string(x.exp);
    return std::strtof(s.c_str(), nullptr);
}

} // namespace msk
