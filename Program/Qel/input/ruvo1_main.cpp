// RUVO1: the input program of the continuous beam, in its program window.
#include "Program/Qel/input/ruvo1.h"

#include "Library/Msklib/shell/chaist.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/program_end.h"
#include "platform/window/front/program_window.h"
#include "platform/window/stop_signals.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char **argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "Aufruf: ruvo1 [POSITION]\n"
            "Das Eingabeprogramm des Stahlbetondurchlaufträgers: führt Maske für Maske durch die\n"
            "allgemeinen Angaben, die Trägergeometrie, die Auflager, die Belastung, die Berechnungs-\n"
            "und die Ausgabeoptionen und speichert die Eingabe der Position (Arbeitsdatei ARB1).\n"
            "Mit einem Positionsnamen öffnet es diese Position direkt (eine Position ohne Eingabe\n"
            "bekommt eine neue). Im Fenster (VEMTRAX_UI=sdl) oder ohne Fenster mit einer Eingabefolge\n"
            "(VEMTRAX_UI=headless, VEMTRAX_SCRIPT=DATEI).\n"
            "Es läuft im Arbeitsordner eines Projekts: setup_project WURZEL build/programs legt es an,\n"
            "dann mit VEMTRAX_CONFIG=WURZEL/vemtrax.cfg in WURZEL/c/VEMTRAX/P1W starten.\n"
            "Hauptmenü: 1 Neue Position, 2 Position öffnen oder kopieren, 3 Stapelrechnung (startet die\n"
            "Berechnung), 4 Ausdruck ansehen. Liste und Bilder einer Position landen im Projektordner\n"
            "WURZEL/c/VEMTRAX/W1/D1 als datNNNN.003 und datNNNN.1NN (ansehen mit brixt32 und mtf2png).\n"
            "Ein ganzer Träger als Eingabefolge: data/demo/erster_traeger.skript (README: \"Your first "
            "beam\").\n");
        return 0;
    }
    // The window's worker takes Ctrl-C and SIGTERM during the run; before and after it they wait, so
    // that none meets the locks half taken or half handed on to the next program of the chain.
    plat::block_stop_signals();
    std::vector<std::string> args(argv + 1, argv + argc);
    // The program ends on the window's worker; the next program is started once the window is gone.
    std::optional<plat::ProgramEnd> end;
    const plat::RunResult result =
        plat::run_program_window(plat::program_window_options_from_environment(), [&args, &end] {
            end.emplace(plat::program_end_of([&args] { qel::input::Ruvo1(args); }, msk::end_after_fault));
            return 0;
        });
    if (result.stop_signal != 0) {
        // Interrupted: what was typed and not saved is dropped, and nothing follows, not even the
        // batch controller.
        plat::clear_pending_chain();
        std::fprintf(stderr, "ruvo1: %s\n", result.error.c_str());
        return plat::finish_program(
            plat::ProgramEnd(result.exit_code, "", result.error + "; ungespeicherte Eingabe verworfen"));
    }
    if (!result.error.empty()) {
        std::fprintf(stderr, "ruvo1: %s\n", result.error.c_str());
        return plat::finish_program(plat::ProgramEnd(result.exit_code != 0 ? result.exit_code : 1, ""));
    }
    return plat::finish_program(end ? *end : plat::ProgramEnd(result.exit_code, result.next_program));
}
