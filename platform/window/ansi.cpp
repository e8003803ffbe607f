// Conversion between UTF-8 and the ANSI code page 1252 for typed characters and the clipboard.
// The code page is Latin-1 except for the range 0x80-0x9F, which the table below gives.
#include "platform/window/ansi.h"

namespace plat {
namespace {

// Indexed by byte minus 0x80. 0xFFFD marks the five bytes to which the code page gives no
// character: 0x81, 0x8D, 0x8F, 0x90 and 0x9D.
const char16_t range_80_9f[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Three bytes are enough because the caller passes only single byte values and table entries,
// which stay below 0x10000. The euro sign 0x20AC becomes E2 82 AC.
void put_utf8(std::string &out, unsigned u) {
    if (u < 0x80) {
        out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

char ansi_of(unsigned u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    // The test for 0xFFFD keeps a real replacement character from matching the first gap in the
    // table and coming out as byte 0x81; it becomes "?" like other characters without a match.
    for (int i = 0; i < 32; ++i)
        if (range_80_9f[i] == u && u != 0xFFFD)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::string ansi_to_utf8(std::string_view ansi) {
    std::string out;
    for (char ch : ansi) {
        // Through unsigned char first, since a plain char may be signed and a byte from 0x80 up
        // would turn into a huge number.
        unsigned c = static_cast<unsigned char>(ch);
        put_utf8(out, c >= 0x80 && c < 0xA0 ? range_80_9f[c - 0x80] : c);
    }
    return out;
}

std::string utf8_to_ansi(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned c = static_cast<unsigned char>(s[i]);
        unsigned u = 0;
        int extra = 0;
        if (c < 0x80) {
            u = c;
        } else if ((c & 0xE0) == 0xC0) {
            u = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            u = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            u = c & 0x07;
            extra = 3;
        } else {
            out.push_back('?'); // a stray continuation byte
            ++i;
            continue;
        }
        ++i;
        bool ok = true;
        // A byte that does not continue the sequence is left unread and starts the next character,
        // so C3 41 gives "?A" and the letter is kept. For E2 82 AC the value grows from 0x2 over
        // 0x82 to 0x20AC, which ansi_of turns into byte 0x80.
        for (int k = 0; k < extra; ++k, ++i) {
            if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            u = (u << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        }
        out.push_back(ok ? ansi_of(u) : '?');
    }
    return out;
}

} // namespace plat
