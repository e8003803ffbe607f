// Ends a program and names what follows it: the next program of the chain, the editor on the print
// list or the project manager. The program's main catches the end, closes the channels and chains.
#include "Library/Msklib/shell/chaist.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/program_end.h"
#include "platform/runtime/text.h"

#include <string>

namespace msk {

void Chaiet(std::string_view target) {
    plat::channels().close(31);
    const std::string name(target.substr(0, plat::len_trim(target)));
    if (name == "ENDE")
        throw plat::ProgramEnd(kExitFatal, "ENDE", "Programmende nach Fehler");
    throw plat::ProgramEnd(0, name, "Chaiet");
}

} // namespace msk
