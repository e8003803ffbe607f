// State of the calculation status window for the run: whether the batch list was read, the number
// of positions of the batch, the batch progress in percent and the two status texts last shown.
#pragma once

#include "platform/runtime/text.h"

#include <cstdint>

namespace kor {

struct Berwcm {
    bool batch_read = false;  // the batch list is read on the first Berwin call only
    std::int32_t total = 0;   // T, positions in the batch list
    std::int32_t percent = 0; // P, positions already calculated, in percent of T
    plat::Text<25> text1, text2;
};

extern Berwcm berwcm;

} // namespace kor
