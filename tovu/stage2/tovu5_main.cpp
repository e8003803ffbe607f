// tovu5: the second stage of the excavation calculation, started by the first stage tovu on the
// position that "arbi" hands over; it chains to the editor or to the batch run.
#include "tovu/stage2/stage2.h"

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
            "Aufruf: tovu5\n"
            "Zweite Stufe der Baugrubenberechnung für die Position, die tovu übergibt (Datei arbi\n"
            "des Arbeitsordners): übernimmt den Rechenstand (commons.dat) und die Ergebnisse aller\n"
            "Bauphasen (geserg.dat), bildet auf Wunsch der Eingabe die Umhüllenden der Schnittgrößen\n"
            "mit den zugehörigen Schnittgrößen und bemisst die Wand dafür, wandelt die Liste ARB2 in\n"
            "die Druckliste der Position und startet den Editor, im Stapellauf und nach einem Fehler\n"
            "die Stapelsteuerung.\n");
        return 0;
    }
    // Ctrl-C or SIGTERM stop the run: the locks go and no program follows (the signals stay blocked
    // outside the run too, see ruvo4); the print list and the position list are written through their
    // replacement, so the old ones stay whole.
    plat::block_stop_signals();
    std::optional<plat::ProgramEnd> end;
    {
        plat::StopSignals stop([](int signal) { plat::end_by_stop_signal(signal, "tovu5"); });
        end.emplace(plat::program_end_of([] { tovu::tovu5mw(); }, msk::end_after_fault));
    }
    return plat::finish_program(*end);
}
