// ruvoa: the output program of the continuous beam, started by the calculation program on the
// position that "arbi" hands over; it chains to the editor or to the batch controller.
#include "Program/Qel/output/run/ruvoa.h"

#include "Library/Msklib/shell/chaist.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/program_end.h"
#include "platform/window/stop_signals.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

int main(int argc, char **argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "Aufruf: ruvoa\n"
            "Gibt die Ergebnisse der Position aus, die das Rechenprogramm übergibt (Datei arbi des\n"
            "Arbeitsordners): liest ihre Eingabe ARB1 und die Ergebnisdatei MRVDAT.123, schreibt die\n"
            "Druckliste mit Schnittgrößen, Auflagerkräften und Bemessung, die Ergebnisbilder und die\n"
            "Ergebnisübersicht datNNNN.007, gibt die Auflagerkräfte an die Lastweiterleitung und\n"
            "startet den Editor mit der Liste (im Stapellauf die Stapelsteuerung STAPEL).\n");
        return 0;
    }
    // Ctrl-C or SIGTERM stop the run: the locks go and no program follows (the signals stay blocked
    // outside the run too, see ruvo4); the print list and the summary are written through new files, so
    // an old one stays whole.
    plat::block_stop_signals();
    std::optional<plat::ProgramEnd> end;
    {
        plat::StopSignals stop([](int signal) { plat::end_by_stop_signal(signal, "ruvoa"); });
        end.emplace(plat::program_end_of([] { qel::Ruvoa(); }, msk::end_after_fault));
    }
    return plat::finish_program(*end);
}
