// Small text helpers of the shell: used length, length before a control character, position of the
// last non-full-stop, position of a character, near-equality of reals, a padded substring copy and
// a text without its trailing blanks.
#pragma once

#include "platform/runtime/text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace msk {

// Used length of text(1:length): the last character that is neither a blank nor a null, at least 1.
// When the result is 1 and the first character is a control character, it becomes a blank.
int Laenge(int length, char *text);
int Laenge(int length, std::string_view text); // the same without the replacement
template <std::size_t N> int Laenge(int length, plat::Text<N> &text) {
    return Laenge(length < static_cast<int>(N) ? length : static_cast<int>(N), text.data());
}
template <std::size_t N> int Laenge(int length, const plat::Text<N> &text) {
    return Laenge(length < static_cast<int>(N) ? length : static_cast<int>(N), text.view());
}

// Number of characters before the first control character (below the blank); length when none.
int Nullpo(int length, std::string_view text);
// Position of the last character that is not a full stop; 1 when all are full stops.
int Punktp(int length, std::string_view text);
// Position of the first occurrence of the character, 0 when absent.
int Zeichp(int length, std::string_view text, char character);
// 1 when |a - b| < 0.0001, else 0.
int Gleich(float a, float b);

// Fills target(first:last) from source, starting at source position start; once the source
// position passes source_length, the rest up to last is blanks.
void Substr(char *target, std::size_t target_size, int first, int last, std::string_view source, int start,
            int source_length);
template <std::size_t N>
void Substr(plat::Text<N> &target, int first, int last, std::string_view source, int start,
            int source_length) {
    Substr(target.data(), N, first, last, source, start, source_length);
}

// The text without its trailing blanks.
inline std::string trim(std::string_view s) {
    return std::string(s.substr(0, plat::len_trim(s)));
}

} // namespace msk
