// Program texts by number: the text files of the running program are opened once, each text is
// fetched by its number and kept in a small cache, and the length of a terminated text is counted.
#pragma once

#include "platform/runtime/text.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace kor {

// Channel that holds the ".rnn" file open for the whole run.
inline constexpr int kTextChannel = 66;

// Opens the program text files named after txtkor.stem: reads the text count from the ".sqn" file
// (its first record "(I5)") and opens the ".rnn" file of 80-byte records on channel 66; empties the
// cache. A missing file ends the program through Openan's error box. A count above the capacity
// (a text file that does not belong to the program) or an unreadable count shows the message and
// ends the program.
void Intxtn();

// Text N into the first characters of TEXT, followed by a NUL when there is room; the rest of TEXT
// is left as it was (the listing builds its lines in place around a text). LEN := its length.
// N outside 1..NTEXT gives TEXT(1:1) = NUL and LEN = 0, unless N is a higher number that the cache
// holds (the names of the current sheet-pile profiles are registered there behind the file's
// texts). A record the ".rnn" file cannot give (the file is shorter) is an empty text as well.
void Holtxt(std::int32_t N, std::span<char> TEXT, std::int32_t &LEN);
template <std::size_t M> void Holtxt(std::int32_t N, plat::Text<M> &TEXT, std::int32_t &LEN) {
    Holtxt(N, std::span<char>(TEXT.data(), M), LEN);
}

// Characters before the first NUL or 0xFF, scanning at most 255 and never beyond the text.
std::int32_t Strlen(std::string_view TEXT);
template <std::size_t M> std::int32_t Strlen(const plat::Text<M> &TEXT) {
    return Strlen(TEXT.view());
}

// Text N as a string of its LEN characters (a convenience over Holtxt for the library's callers).
std::string holtxt_string(std::int32_t N);

} // namespace kor
