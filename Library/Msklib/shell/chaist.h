// Program end and chaining: the exit clean-up and the hand-over to the next program of the chain,
// the editor or the project manager.
#pragma once

#include "Library/Msklib/shell/chaiet.h"

#include "platform/runtime/text.h"

#include <string>

namespace msk {

// Exit clean-up of the program window: saved screens, clock timer, resources (nothing without a
// window).
void Prgend();
// Ends the program and names what follows: "ENDE", "START" or blank (nothing; the project manager
// comes to the front), "AUSG..." (the editor on the print list), "BIBV" (the project manager),
// otherwise the next program. Does not return (throws plat::ProgramEnd with the target; exit code
// kExitNotStarted when the next program is no program of the suite or not installed).
[[noreturn]] void Chai30(const plat::Text<30> &target);
// Chai30 for a run that did not do its work (a refusal, a busy position): the next program follows
// as usual, but the run ends with EXIT_CODE and REASON, which the next program is told (the batch
// controller reports them). Does not return.
[[noreturn]] void chain_after_failure(const plat::Text<30> &target, int exit_code, const std::string &reason);
// What follows a fault of a program of the chain (plat::program_end_of): the message in a box (in
// a batch run, which goes on, only in the run log), the exit clean-up, and the batch controller,
// which carries a batch on and has nothing to do after a single run. Does not return.
[[noreturn]] void end_after_fault(const std::string &message);
// The chaining itself: records what follows with the service library. Returns.
void Chaist(const plat::Text<30> &target);
// The project folder for the editor from the project descriptor "cpr00000.000" of the drive:
// drive letter, ":\", the project's name and a backslash, with its length.
void Cprpfd(plat::Text<40> &folder, int &length);

} // namespace msk
