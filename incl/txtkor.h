// The program-text block of the excavation programs: the count of texts in the text file, the cache
// of texts already fetched (pool and index), the program-code stem of the text files, a line
// buffer, the pending status text of the calculation status window and the counter of replayed
// drawings.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>

namespace kor {

inline constexpr int kTextCapacity = 1400;   // highest text number the index can hold
inline constexpr int kPoolCharacters = 9800; // pool characters the cache uses by default
inline constexpr int kPoolReserve = 200;     // room behind the pool that the profile names fill

struct Txtkor {
    std::int32_t ntext = 0;                                 // NTEXT, read from the ".sqn" file
    std::int32_t capacity = kTextCapacity;                  // set by the main program before Intxtn
    std::int32_t pool_size = kPoolCharacters;               // set by the main program before Intxtn
    std::int32_t pool_fill = 0;                             // pool characters in use
    plat::Arr<std::int32_t, kTextCapacity> index{};         // pool position of text n, 0 = not cached
    plat::Arr<char, kPoolCharacters + kPoolReserve> pool{}; // cached texts, each followed by a NUL
    plat::Text<4> stem = "tovu";                            // stem of the ".sqn" and ".rnn" files
    plat::Text<80> line;                                    // text line of the listing routines
    plat::Text<25> status;                                  // pending status text, blank when none
    std::int32_t status_frame = 0;                          // 0 after the status window was cleared
    std::int32_t drawings = 0;                              // drawings replayed into pictures
};

extern Txtkor txtkor;

} // namespace kor
