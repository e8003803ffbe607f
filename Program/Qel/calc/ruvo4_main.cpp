// ruvo4: the calculation program of the continuous beam, started by the input program on the
// position that "arbi" hands over; it chains to the output program.
#include "Program/Qel/calc/ruvo4.h"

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
            "Aufruf: ruvo4\n"
            "Rechnet die Position, die das Eingabeprogramm übergibt (Datei arbi des Arbeitsordners):\n"
            "liest ihre Eingabe ARB1, schreibt die Rechnereingabe POS.MRV, rechnet den Durchlaufträger\n"
            "(Ergebnisdatei MRVDAT.123) und startet das Ausgabeprogramm RUVOA. Eine von einem anderen\n"
            "Benutzer gesperrte Position geht ohne Rechnung an die Stapelsteuerung. Eine Eingabe, die\n"
            "nicht vollständig gelesen werden kann, wird nicht gerechnet: die Druckliste nennt den Grund,\n"
            "Ergebnisse eines früheren Laufs werden entfernt.\n");
        return 0;
    }
    // Ctrl-C or SIGTERM stop the run: the locks go, the result file of the run is never half
    // written (the engine replaces it only when complete), and no program follows. The signals stay
    // blocked outside the run too: one that comes as the run ends waits for the next program of the
    // chain, or takes effect once the locks are released.
    plat::block_stop_signals();
    std::optional<plat::ProgramEnd> end;
    {
        plat::StopSignals stop([](int signal) { plat::end_by_stop_signal(signal, "ruvo4"); });
        end.emplace(plat::program_end_of([] { qel::Ruvo4(); }, msk::end_after_fault));
    }
    return plat::finish_program(*end);
}
