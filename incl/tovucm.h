// Engine-wide block of the excavation programs: the channel table, the calculation error flag, the
// listing switches, the current stage and a line buffer. The stage-case fields join it with their reader.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>

namespace tovu {

struct Tovucm {
    plat::Arr<std::int32_t, 4> KANAL{};  // 1 "ARB1", 2 "ARB2", 3 further work channel, 4 scratch channel
    std::int32_t KFEHL = 0;              // 1 = the calculation stopped with an error
    plat::Arr<std::int32_t, 20> KAUSG{}; // listing switches, 1 = print this part
    std::int32_t IAUS = 0;               // current excavation stage
    plat::Text<80> TEXT{};               // line buffer for reading
};

extern Tovucm tovucm;

} // namespace tovu
