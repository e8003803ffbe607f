// Text helpers of the shell: lengths and positions inside fixed-length texts, the near-equality of
// two reals, and the copy of part of a text into part of another, padded with blanks.
#include "Library/Msklib/shell/laenge.h"

#include "platform/runtime/bounds.h"

#include <cmath>
#include <string>

namespace msk {

namespace {

// Measures and searches texts by an int length, compares two reals, and copies between texts by
// 1-based positions. The functions that take a view and a length, other than Substr, pass that
// length through this clamp: a negative one counts as 0, and one past the text stops at its end.
// The char pointer form of Laenge has no size to clamp to, so its caller must pass a length that
// is readable there.
std::size_t clamp_len(int length, std::size_t size) {
    if (length <= 0)
        return 0;
    return static_cast<std::size_t>(length) < size ? static_cast<std::size_t>(length) : size;
}

int used_length(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0'))
        --n;
    // Empty and wholly blank texts give 1, just as a one-character text does, so the result cannot
    // tell them apart.
    return n == 0 ? 1 : static_cast<int>(n);
}

} // namespace

int Laenge(int length, std::string_view text) {
    return used_length(text.substr(0, clamp_len(length, text.size())));
}

int Laenge(int length, char *text) {
    const std::size_t n = length > 0 ? static_cast<std::size_t>(length) : 0;
    const int used = used_length(std::string_view(text, n));
    // A lone null was counted as a blank and also ends up here; "\x01BC" has length 3 and keeps
    // its first character.
    if (used == 1 && n > 0 && static_cast<unsigned char>(text[0]) < 0x20)
        text[0] = ' ';
    return used;
}

int Nullpo(int length, std::string_view text) {
    const std::size_t n = clamp_len(length, text.size());
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20)
            return static_cast<int>(i);
    // The length comes back as passed, not clamped, so it can exceed the size of the text.
    return length;
}

int Punktp(int length, std::string_view text) {
    for (std::size_t i = clamp_len(length, text.size()); i > 0; --i)
        if (text[i - 1] != '.')
            return static_cast<int>(i);
    return 1;
}

int Zeichp(int length, std::string_view text, char character) {
    const std::size_t n = clamp_len(length, text.size());
    for (std::size_t i = 0; i < n; ++i)
        if (text[i] == character)
            return static_cast<int>(i + 1);
    return 0;
}

int Gleich(float a, float b) {
    return std::fabs(a - b) < 0.0001f ? 1 : 0;
}

void Substr(char *target, std::size_t target_size, int first, int last, std::string_view source, int start,
            int source_length) {
    if (last < first)
        return;
    // Both ends are checked before the first write, so a rejected range leaves the target
    // untouched.
    plat::check_index(first, 1, static_cast<long long>(target_size), "Substr Zielposition");
    plat::check_index(last, 1, static_cast<long long>(target_size), "Substr Zielposition");
    const long long src_end = std::min<long long>(source_length, static_cast<long long>(source.size()));
    long long k = start;
    // Source positions outside 1..src_end give blanks, also before the start: start 0 puts one
    // blank ahead of the first character.
    for (int i = first; i <= last; ++i, ++k)
        target[i - 1] = (k >= 1 && k <= src_end) ? source[static_cast<std::size_t>(k - 1)] : ' ';
}

} // namespace msk
