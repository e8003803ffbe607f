// The batch controller stand-in: logs that the batch run was handed back to it and ends. It takes
// no arguments; any are refused.
#include "platform/runtime/guarded.h"
#include "platform/runtime/message.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char *kUsage =
    "Aufruf: stapel\n"
    "        stapel --help\n"
    "\n"
    "Stellvertreter der Stapelsteuerung: die Programme übergeben ihr den Stapellauf ohne Argumente.\n"
    "Ausgabe: die Zeile \"Stapelsteuerung: Stapellauf beendet\" und derselbe Eintrag im\n"
    "Ablaufprotokoll (Abschnitt [log] run= der Konfiguration, die VEMTRAX_CONFIG nennt).\n"
    "Rückgabewert 0, 2 bei falschem Aufruf.\n";

int program_main(int argc, char **argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "stapel: unbekanntes Argument %s\n\n%s", argv[1], kUsage);
        return 2;
    }
    plat::run_log("STAPELSTEUERUNG|Stapellauf beendet");
    std::printf("Stapelsteuerung: Stapellauf beendet\n");
    return 0;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
