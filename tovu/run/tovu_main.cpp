// tovu: the excavation calculation program, started on the position that "arbi" hands over; it
// chains to the second stage tovu5, or to the batch controller after an error.
#include "Library/Msklib/shell/chaist.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/program_end.h"
#include "platform/window/stop_signals.h"
#include "tovu/run/run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

int main(int argc, char **argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "Aufruf: tovu\n"
            "Berechnet die Baugrubenposition, die das Eingabeprogramm übergibt (Datei arbi des\n"
            "Arbeitsordners): liest ihre Eingabe ARB1, rechnet jede Bauphase (Erddruck, Einbindetiefe,\n"
            "Wandstatik, tiefe Gleitfuge, Bemessung), schreibt die Ausgabedatei ARB2, die Bauphasen-\n"
            "ergebnisse geserg.dat und die Übergabedatei commons.dat und startet die zweite Stufe tovu5.\n"
            "Nach einem Fehler geht der Lauf mit der bis dahin berechneten Liste an die Stapelsteuerung.\n"
            "Jede Datei entsteht neben der bisherigen und ersetzt sie erst vollständig geschrieben; bis\n"
            "zur vollständigen Übergabe steht im Arbeitsordner die Datei tovulauf.dat, und tovu5 über-\n"
            "nimmt dann nichts. Kann eine Datei nicht geschrieben werden (voller Datenträger), endet der\n"
            "Lauf mit Rückgabewert 1, und die bisherige Druckliste bleibt.\n");
        return 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "tovu: unbekanntes Argument \"%s\" (tovu --help)\n", argv[1]);
        return 2;
    }
    // Ctrl-C or SIGTERM stop the run: the locks go and no program follows (the signals stay blocked
    // outside the run too, see ruvo4); the files the run writes are replaced only when whole.
    plat::block_stop_signals();
    std::optional<plat::ProgramEnd> end;
    {
        plat::StopSignals stop([](int signal) { plat::end_by_stop_signal(signal, "tovu"); });
        // A fault of the program itself still ends the run in order: the box says so, the lock goes,
        // and a batch run carries on with the next position.
        end.emplace(plat::program_end_of([] { tovu::tovu2mw(); }, msk::end_after_fault));
    }
    return plat::finish_program(*end);
}
