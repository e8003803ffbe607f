// Conversion tables of the code pages 850 and 1252. Both directions go through Unicode, so one
// table per code page serves UTF-8 and the byte-for-byte OEM/ANSI conversion.
#include "codepage.h"

#include "cp850_literal.h"

#include <array>

namespace plat {

namespace {

// Code page 850, bytes 0x80-0xFF: the one table, shared with the compile-time literals.
constexpr const char16_t (&cp850_high)[128] = kCp850High;

// Code page 1252, bytes 0x80-0x9F; the five unassigned bytes keep their C1 control codes. Bytes
// 0xA0-0xFF are the same as Unicode.
constexpr char16_t cp1252_c1[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};

// Only 0x80-0x9F needs the table: 0x80 gives U+20AC, while 0xE9 falls through and is its own code
// point.
char32_t cp1252_to_unicode(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? cp1252_c1[b - 0x80] : b;
}

// Returns the byte, or -1 when the code page lacks the character. Zero can't mean "none", because
// U+0000 is the valid byte 0.
int unicode_to_cp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    // U+0080-U+009F also reach this search. U+0081 is found at index 1 and gives 0x81, but U+0080
    // is not in the table and gives -1.
    for (int k = 0; k < 32; ++k)
        if (cp1252_c1[k] == c)
            return 0x80 + k;
    return -1;
}

// A near ASCII form of a character that the target code page lacks; 0 when there is none.
char near_form(char32_t c) {
    switch (c) {
    case 0x2500: // box drawing: horizontal lines
    case 0x2550:
    case 0x2013:
    case 0x2014:
        return '-';
    case 0x2502: // vertical lines
    case 0x2551:
    case 0x00A6:
        return '|';
    case 0x2591: // shading and blocks
    case 0x2592:
    case 0x2593:
    case 0x2588:
    case 0x2584:
    case 0x2580:
    case 0x25A0:
        return '#';
    case 0x2017:
        return '_';
    case 0x0131:
        return 'i';
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x2039:
    case 0x203A:
        // The five quote marks share one case, so the two angle ones must be told apart here; the
        // other three become an apostrophe.
        return c == 0x2039 ? '<' : c == 0x203A ? '>' : '\'';
    case 0x201C:
    case 0x201D:
    case 0x201E:
        return '"';
    case 0x2026:
        return '.';
    case 0x2020:
    case 0x2021:
        return '+';
    case 0x02C6:
        return '^';
    case 0x02DC:
        return '~';
    case 0x2030:
        return '%';
    case 0x2022:
        return 'o';
    case 0x20AC:
        return 'E';
    case 0x2122:
        return 'T';
    case 0x0160:
        return 'S';
    case 0x0161:
        return 's';
    case 0x017D:
        return 'Z';
    case 0x017E:
        return 'z';
    case 0x0152:
        return 'O';
    case 0x0153:
        return 'o';
    case 0x0178:
        return 'Y';
    }
    // Must stay after the switch, since the straight lines U+2500, U+2502, U+2550 and U+2551 lie
    // in this range too and have their own forms.
    if (c >= 0x2500 && c <= 0x257F) // corners, tees and crossings
        return '+';
    return 0;
}

struct Cp850Reverse {
    // The offset of one lets the zero-filled array mean "none" and still keeps byte 0 apart from
    // it: U+0000 stores 1, U+0041 stores 0x42. A table entry of 0x2600 or more would be written
    // past the end.
    std::array<int, 0x2600> byte{}; // code point -> byte + 1 (0: none); code page 850 stays below
    Cp850Reverse() {
        for (int b = 0; b < 0x80; ++b)
            byte[b] = b + 1;
        for (int b = 0x80; b < 0x100; ++b)
            byte[cp850_high[b - 0x80]] = b + 1;
    }
};

// The table is built on the first call, and C++ makes that initialisation thread-safe. Later calls
// only read it.
const Cp850Reverse &reverse850() {
    static const Cp850Reverse r;
    return r;
}

// Appends one to four bytes by the size of the code point: U+00E9 becomes C3 A9, U+20AC becomes E2
// 82 AC. Surrogates and values above 0x10FFFF are not rejected here.
void put_utf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next character of a UTF-8 text; a byte that does not start a valid sequence gives
// 0xFFFFFFFF and is skipped alone.
char32_t next_utf8(std::string_view s, std::size_t &i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // n is the number of continuation bytes. It stays -1 for a stray continuation byte, for C0 and
    // C1, which could only start overlong forms, and for F5 and above, which would exceed
    // 0x10FFFF.
    int n = -1;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        n = 1;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        n = 2;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        n = 3;
    // n < 0 is tested first because the cast would turn -1 into a huge value. i + n is the index
    // of the last byte needed, so a sequence cut off by the end of the text is invalid.
    if (n < 0 || i + static_cast<std::size_t>(n) >= s.size()) {
        ++i;
        return 0xFFFFFFFF;
    }
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for n = 1, 2 or 3.
    char32_t c = b0 & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            // Skipping only the lead byte lets the byte that broke the sequence be read again as a
            // possible start, so an ASCII letter after a damaged lead survives.
            ++i;
            return 0xFFFFFFFF;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // overlong forms and surrogates are not valid
    if ((n == 2 && c < 0x800) || (n == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)) {
        // The remaining continuation bytes are then refused one at a time, so the surrogate ED A0
        // 80 counts as three invalid bytes.
        ++i;
        return 0xFFFFFFFF;
    }
    i += static_cast<std::size_t>(n) + 1;
    return c;
}

template <typename ToUnicode> std::string to_utf8(std::string_view bytes, ToUnicode to_unicode) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes)
        put_utf8(out, to_unicode(static_cast<unsigned char>(ch)));
    return out;
}

// to_byte returns a byte or -1. Each step reads at least one input byte and appends exactly one,
// so the output never outgrows the reserved size.
template <typename ToByte> std::string from_utf8(std::string_view s, char fallback, ToByte to_byte) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const char32_t c = next_utf8(s, i);
        int b = c == 0xFFFFFFFF ? -1 : to_byte(c);
        if (b < 0) {
            // Near forms are ASCII, which has the same bytes in both code pages, so they need no
            // second conversion. Invalid input goes straight to the fallback.
            const char nf = c == 0xFFFFFFFF ? 0 : near_form(c);
            b = static_cast<unsigned char>(nf ? nf : fallback);
        }
        out += static_cast<char>(b);
    }
    return out;
}

} // namespace

bool is_valid_utf8(std::string_view s) {
    // An empty text is valid. The error value can't clash with a decoded character, as those end
    // at 0x10FFFF.
    for (std::size_t i = 0; i < s.size();)
        if (next_utf8(s, i) == 0xFFFFFFFF)
            return false;
    return true;
}

char32_t cp850_to_unicode(unsigned char byte) {
    return byte < 0x80 ? byte : cp850_high[byte - 0x80];
}

int unicode_to_cp850(char32_t c) {
    // Keeps the index inside the reverse table.
    if (c >= 0x2600)
        return -1;
    // Undoes the stored offset, so an empty entry of 0 becomes -1.
    return reverse850().byte[c] - 1;
}

std::string cp850_to_utf8(std::string_view oem) {
    return to_utf8(oem, cp850_to_unicode);
}

std::string utf8_to_cp850(std::string_view utf8, char fallback) {
    return from_utf8(utf8, fallback, unicode_to_cp850);
}

std::string cp1252_to_utf8(std::string_view ansi) {
    return to_utf8(ansi, cp1252_to_unicode);
}

std::string utf8_to_cp1252(std::string_view utf8, char fallback) {
    return from_utf8(utf8, fallback, unicode_to_cp1252);
}

// Always gives one byte: the exact match, else the near form, else a fixed question mark. The
// replacements lose information, so a round trip need not restore the original byte.
char oem_to_ansi(char oem) {
    const char32_t c = cp850_to_unicode(static_cast<unsigned char>(oem));
    const int b = unicode_to_cp1252(c);
    if (b >= 0)
        return static_cast<char>(b);
    const char nf = near_form(c);
    return nf ? nf : '?';
}

// For example, 0x93 is U+201C, which code page 850 lacks, so it becomes a plain double quote.
char ansi_to_oem(char ansi) {
    const char32_t c = cp1252_to_unicode(static_cast<unsigned char>(ansi));
    const int b = unicode_to_cp850(c);
    if (b >= 0)
        return static_cast<char>(b);
    const char nf = near_form(c);
    return nf ? nf : '?';
}

std::string oem_to_ansi(std::string_view oem) {
    // The conversion is byte for byte, so it can run in place on the copy; the length stays the
    // same and embedded zero bytes are kept.
    std::string out(oem);
    for (char &c : out)
        c = oem_to_ansi(c);
    return out;
}

std::string ansi_to_oem(std::string_view ansi) {
    std::string out(ansi);
    // The char argument selects the single-byte overload, so this is not a recursive call.
    for (char &c : out)
        c = ansi_to_oem(c);
    return out;
}

} // namespace plat
