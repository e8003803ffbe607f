// User texts written readable: a UTF-8 literal becomes code page 850 bytes at compile time, so
// "Berechnung läuft"_cp850 needs no byte escapes and costs nothing at run time. The result is a
// string_view of bytes with static storage (it never dangles). A character that code page 850
// lacks, or a literal that is not UTF-8, does not compile. Texts known only at run time go through
// utf8_to_cp850 (codepage.h).
#pragma once

#include <cstddef>
#include <string_view>

namespace plat {

// Code page 850, bytes 0x80-0xFF, as Unicode code points.
inline constexpr char16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0, // F8
};

// The code page 850 bytes of a UTF-8 literal of N bytes (its terminating null included); never more
// bytes than the literal has.
template <std::size_t N> struct Cp850Bytes {
    char bytes[N]{};
    std::size_t size = 0;

    consteval explicit Cp850Bytes(const char (&utf8)[N]) {
        std::size_t i = 0;
        while (i + 1 < N)
            bytes[size++] = encode(decode(utf8, i));
    }

private:
    // constexpr, not consteval: they run only inside the consteval constructor, and clang 14 refuses
    // a consteval call whose argument is a parameter of the calling consteval function
    static constexpr unsigned char byte(const char (&s)[N], std::size_t i) {
        if (i + 1 >= N)
            throw "cp850: the literal ends inside a UTF-8 sequence";
        return static_cast<unsigned char>(s[i]);
    }
    // The code point starting at s[i]; i moves past it.
    static constexpr char32_t decode(const char (&s)[N], std::size_t &i) {
        const unsigned char lead = byte(s, i++);
        if (lead < 0x80)
            return lead;
        int more = 0;
        char32_t c = 0;
        if ((lead & 0xE0) == 0xC0) {
            more = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2;
            c = lead & 0x0F;
        } else {
            throw "cp850: not a UTF-8 literal, or a character code page 850 lacks";
        }
        for (int k = 0; k < more; ++k) {
            const unsigned char b = byte(s, i++);
            if ((b & 0xC0) != 0x80)
                throw "cp850: not a UTF-8 literal";
            c = (c << 6) | (b & 0x3F);
        }
        return c;
    }
    static constexpr char encode(char32_t c) {
        if (c < 0x80)
            return static_cast<char>(c);
        for (int k = 0; k < 128; ++k)
            if (kCp850High[k] == c)
                return static_cast<char>(0x80 + k);
        throw "cp850: a character code page 850 lacks";
    }
};

// A UTF-8 literal as a template argument.
template <std::size_t N> struct Utf8Literal {
    char chars[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            chars[i] = s[i];
    }
};

template <Utf8Literal S> struct Cp850Storage { static constexpr Cp850Bytes<sizeof S.chars> value{S.chars}; };

namespace literals {

// "Prüfung"_cp850: the literal in code page 850, converted by the compiler.
template <Utf8Literal S> consteval std::string_view operator""_cp850() {
    return {Cp850Storage<S>::value.bytes, Cp850Storage<S>::value.size};
}

} // namespace literals

} // namespace plat
