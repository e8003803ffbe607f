// "tovuein TEXT POSITION": writes the excavation input file POSITION (a host path) from the text
// form in the file TEXT. A wrong value is refused with its line; nothing is written then.
// "tovuein --rechnen TEXT NAME" does it for the position NAME of the current project and hands the
// position on to the calculation, as the input program does after its last mask.
// "tovuein --stapel NAME..." runs the named positions one after the other as a batch run: each
// chain (calculation, second stage, batch controller) ends before the next position starts.
#include "environment/tovuein/hand_on.h"
#include "environment/tovuein/tovuein.h"

#include "platform/outside/tessal.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/guarded.h"

#include "platform/runtime/replace_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const char *const kHelp =
    "Aufruf: tovuein TEXT POSITION\n"
    "        tovuein --rechnen TEXT NAME\n"
    "Schreibt die Eingabedatei einer Baugrubenposition (POSITION, ein Dateipfad) aus der lesbaren\n"
    "Textform in der Datei TEXT. Mit --rechnen, im Arbeitsordner eines Projekts gestartet (die\n"
    "Umgebung nennt VEMTRAX_CONFIG): die Eingabe der Position NAME der Positionsliste, dann wird\n"
    "die Position an die Berechnung tovu übergeben. Mit --stapel werden die genannten Positionen,\n"
    "die ihre Eingabe schon haben, nacheinander im Stapellauf berechnet (tovu, tovu5, Stapel-\n"
    "steuerung); eine fehlerhafte Position wird gemeldet und der Stapel läuft weiter. Rückgabewert\n"
    "dann 0, wenn jede Position ihre Kette beendet hat, sonst 1. Die Textform:\n"
    "  NAME = Wert ...          ein Feld der Eingabe mit seinem Namen (EHOK, EKW, ENSCH, ...)\n"
    "  NAME(i) = Werte          Elemente ab i; mit zwei oder drei Indizes laufen die Werte über den\n"
    "                           letzten Index, fehlende Indizes beginnen bei 1\n"
    "  STUFE n ... ENDE         die Daten des Bauzustands n (R75(k), R76(k), SBET(i), EATIT, EZAUS ...)\n"
    "  OHNE ANHANG              die Datei endet nach den Druckschaltern\n"
    "Texte stehen in Anführungszeichen, \"#\" beginnt einen Kommentar. Ein falscher Wert wird mit\n"
    "seiner Zeile gemeldet; dann wird nichts geschrieben.\n";

volatile std::sig_atomic_t g_stop = 0;

void on_stop(int) {
    g_stop = 1;
}

// Each position in a process of its own, since its start chains on by replacing the process. A
// stop request lets the running chain end (it releases its lock) and starts no further position.
int run_batch(const std::vector<std::string> &names) {
    struct sigaction sa {};
    sa.sa_handler = on_stop;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
    int failed = 0;
    for (std::size_t k = 0; k < names.size() && g_stop == 0; ++k) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child < 0) {
            std::fprintf(stderr, "tovuein: kein Prozess für Position %s\n", names[k].c_str());
            return 1;
        }
        if (child == 0) {
            std::signal(SIGTERM, SIG_DFL);
            std::signal(SIGINT, SIG_DFL);
            std::vector<std::string> cp850;
            for (const std::string &n : names)
                cp850.push_back(plat::utf8_to_cp850(n));
            ::_exit(plat::run_program([&] { env::start_batch_position(cp850, k); }));
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok)
            ++failed;
        std::printf("Position %s: %s\n", names[k].c_str(), ok ? "Stapellauf beendet" : "nicht berechnet");
    }
    if (g_stop != 0)
        return 128 + SIGTERM;
    return failed == 0 ? 0 : 1;
}

int program_main(int argc, char **argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--stapel") == 0)
        return run_batch(std::vector<std::string>(argv + 2, argv + argc));
    const bool calculate = argc == 4 && std::strcmp(argv[1], "--rechnen") == 0;
    if (argc != 3 && !calculate) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    if (calculate)
        ++argv;
    const auto text = plat::slurp(argv[1]);
    if (!text) {
        std::fprintf(stderr, "tovuein: Datei %s nicht lesbar\n", argv[1]);
        return 1;
    }
    auto input = std::make_unique<env::TovuInput>();
    if (std::string err = env::parse_tovu_input(*text, *input); !err.empty()) {
        std::fprintf(stderr, "tovuein: %s: %s\n", argv[1], err.c_str());
        return 1;
    }
    if (calculate) {
        const std::string name = plat::utf8_to_cp850(argv[2]);
        return plat::run_program([&] { env::hand_on_to_calculation(*input, name); });
    }
    if (std::string err = env::write_tovu_input(*input, argv[2]); !err.empty()) {
        std::fprintf(stderr, "tovuein: %s\n", err.c_str());
        return 1;
    }
    return 0;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
