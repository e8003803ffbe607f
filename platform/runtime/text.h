// Fixed-length texts as the legacy design keeps them: N bytes, blank-padded, 1-based substrings.
// Comparisons ignore trailing blanks, so "ABC" equals "ABC   ". Bytes are code page 850 inside the
// system; conversion happens only at the edges.
#pragma once

#include "bounds.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace plat {

// Length of a text without its trailing blanks.
inline std::size_t len_trim(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return n;
}

// The text without leading and trailing white space (blank, tab, CR, LF and the given extra bytes).
inline std::string_view trim(std::string_view s, std::string_view extra = {}) {
    auto junk = [extra](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || extra.find(c) != std::string_view::npos;
    };
    while (!s.empty() && junk(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && junk(s.back()))
        s.remove_suffix(1);
    return s;
}

// ASCII letters in lower and in upper case; other bytes (code page letters) stay as they are.
inline std::string lower(std::string_view s) {
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}
inline std::string upper(std::string_view s) {
    std::string out(s);
    for (char &c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Equality of two texts, the shorter one padded with blanks.
inline bool equal_padded(std::string_view a, std::string_view b) {
    return a.substr(0, len_trim(a)) == b.substr(0, len_trim(b));
}

template <std::size_t N> class Text {
public:
    static_assert(N > 0, "a text holds at least one character");

    Text() { bytes_.fill(' '); }
    Text(const char *s) : Text(std::string_view(s)) {}
    Text(std::string_view s) { assign(s); }
    Text(const std::string &s) : Text(std::string_view(s)) {}
    template <std::size_t M> Text(const Text<M> &other) : Text(other.view()) {}

    // Assignment cuts a longer value and pads a shorter one with blanks.
    Text &assign(std::string_view s) {
        bytes_.fill(' ');
        std::copy_n(s.begin(), std::min(N, s.size()), bytes_.begin());
        return *this;
    }
    Text &operator=(std::string_view s) { return assign(s); }
    Text &operator=(const char *s) { return assign(std::string_view(s)); }
    Text &operator=(const std::string &s) { return assign(std::string_view(s)); }
    template <std::size_t M> Text &operator=(const Text<M> &other) { return assign(other.view()); }

    static constexpr std::size_t size() { return N; }
    char *data() { return bytes_.data(); }
    const char *data() const { return bytes_.data(); }

    // The whole text with its blanks, and without the trailing ones.
    std::string_view view() const { return {bytes_.data(), N}; }
    std::string_view trimmed() const { return view().substr(0, plat::len_trim(view())); }
    std::string str() const { return std::string(view()); }
    std::size_t len_trim() const { return plat::len_trim(view()); }
    bool blank() const { return len_trim() == 0; }

    // Character i, 1-based.
    char &at(std::size_t i) {
        check_index(i, 1, N, "Textposition");
        return bytes_[i - 1];
    }
    char at(std::size_t i) const {
        check_index(i, 1, N, "Textposition");
        return bytes_[i - 1];
    }

    // Substring first..last, 1-based and inclusive; an empty range (last = first - 1) is allowed.
    std::string_view sub(std::size_t first, std::size_t last) const {
        check_range(first, last);
        return view().substr(first - 1, last - first + 1);
    }
    std::string_view sub(std::size_t first) const { return sub(first, N); }

    // Assignment to a substring: the value is cut or blank-padded to the substring's length.
    void set_sub(std::size_t first, std::size_t last, std::string_view value) {
        check_range(first, last);
        const std::size_t len = last - first + 1;
        for (std::size_t k = 0; k < len; ++k)
            bytes_[first - 1 + k] = k < value.size() ? value[k] : ' ';
    }

    friend bool operator==(const Text &a, const Text &b) { return equal_padded(a.view(), b.view()); }
    template <std::size_t M> friend bool operator==(const Text &a, const Text<M> &b) {
        return equal_padded(a.view(), b.view());
    }
    friend bool operator==(const Text &a, std::string_view b) { return equal_padded(a.view(), b); }
    friend bool operator==(const Text &a, const char *b) { return equal_padded(a.view(), b); }
    friend std::ostream &operator<<(std::ostream &os, const Text &t) { return os << t.view(); }

private:
    void check_range(std::size_t first, std::size_t last) const {
        if (first < 1 || last > N || last + 1 < first)
            throw IndexError("Teiltext (" + std::to_string(first) + ":" + std::to_string(last) +
                             ") außerhalb 1.." + std::to_string(N));
    }

    std::array<char, N> bytes_;
};

} // namespace plat
