// The short end after a fatal error of the file layer: the clock stops, the descriptor channel
// closes, and the program ends or hands over to the program named.
#include "Library/Msklib/shell/chaiet.h"

#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/shell/laenge.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/program_end.h"
#include "platform/window/window.h"

#include <string>

namespace msk {

void stop_status_clock() {
    if (!plat::has_current_window())
        return;
    int mode = 2;
    Lmgpma(1, 5, mode);
}

void Chaiet(std::string_view target) {
    stop_status_clock();
    plat::channels().close(31);
    const std::string name = trim(target);
    if (name == "ENDE")
        throw plat::ProgramEnd(kExitFatal, "", "Programmende nach Fehler");
    // As in Chaist: a next program that cannot be started is a failed end, not a success.
    if (plat::Run_Next_Program(name + '\0') != 0)
        throw plat::ProgramEnd(kExitNotStarted, name, "Programm nicht gefunden: " + name);
    throw plat::ProgramEnd(0, name, "Chaiet");
}

} // namespace msk
