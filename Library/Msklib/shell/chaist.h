// Program end and chaining: the exit clean-up, the hand-over to the next program of the chain, the
// editor or the project manager, and the short end after a fatal open error.
#pragma once

#include "platform/runtime/text.h"

#include <string_view>

namespace msk {

// Exit code of a program that ended through Chaiet after a fatal error.
inline constexpr int kExitFatal = 2;
// Exit code of a program whose next program could not be started.
inline constexpr int kExitNotStarted = 3;

// Exit clean-up of the window: clock timer, saved screens, resources.
void Prgend();
// Ends the program and names what follows: "ENDE", "START" or blank (nothing; the project manager
// comes to the front), "AUSG..." (the editor on the print list), "BIBV" (the project manager),
// otherwise the next program. Does not return (throws plat::ProgramEnd with the target; exit code
// kExitNotStarted when the next program is no program of the suite or not installed).
[[noreturn]] void Chai30(const plat::Text<30> &target);
// The chaining itself: records what follows with the service library. Returns.
void Chaist(const plat::Text<30> &target);
// The project folder for the editor from the project descriptor "cpr00000.000" of the drive:
// drive letter, ":\", the project's name and a backslash, with its length.
void Cprpfd(plat::Text<40> &folder, int &length);
// Short end used by Openan: "ENDE " ends the program at once; any other target starts that
// program. Does not return (throws plat::ProgramEnd).
[[noreturn]] void Chaiet(std::string_view target);

} // namespace msk
