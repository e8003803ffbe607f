// The short end of a program after a fatal error of the file layer, and the exit codes it and the
// chaining end with. It needs nothing of the file opening, which calls it.
#pragma once

#include <string_view>

namespace msk {

// Exit code of a program that ended through Chaiet after a fatal error.
inline constexpr int kExitFatal = 2;
// Exit code of a program whose next program could not be started.
inline constexpr int kExitNotStarted = 3;
// Exit code of a run that left its position alone because another run holds it.
inline constexpr int kExitPositionBusy = 4;

// Stops the clock of the status bar (mask-library parameter 5 := 2) when the program has its window.
void stop_status_clock();

// Short end used by Openan: "ENDE " ends the program at once (exit code kExitFatal); any other
// target starts that program (kExitNotStarted when it cannot be started). Closes channel 31 first.
// Does not return (throws plat::ProgramEnd).
[[noreturn]] void Chaiet(std::string_view target);

} // namespace msk
