// Program end and chaining: the exit clean-up, the hand-over to the next program of the chain, the
// editor or the project manager, and the short end after a fatal open error.
#pragma once

#include <string_view>

namespace msk {

// Exit code of a program that ended through Chaiet after a fatal error.
inline constexpr int kExitFatal = 2;

// Short end used by Openan: "ENDE " ends the program at once; any other target starts that
// program. Does not return (throws plat::ProgramEnd).
[[noreturn]] void Chaiet(std::string_view target);

} // namespace msk
