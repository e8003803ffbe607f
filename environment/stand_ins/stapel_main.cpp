// The batch controller stand-in: takes over the batch run at its end, says in one line how the run
// it takes over ended and ends with that run's status, so that a script sees a failed run fail.
#include "platform/runtime/guarded.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"

#include "Library/Msklib/shell/chaiet.h"
#include "platform/runtime/codepage.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr const char *kUsage =
    "Aufruf: stapel\n"
    "        stapel --help\n"
    "\n"
    "Stellvertreter der Stapelsteuerung: die Programme übergeben ihr den Stapellauf ohne Argumente;\n"
    "das übergebende Programm nennt ihr in VEMTRAX_PREVIOUS_END, wie sein Lauf endete.\n"
    "Ausgabe: eine Zeile, die mit dem Rückgabewert des Laufs endet, und derselbe Eintrag im\n"
    "Ablaufprotokoll (Abschnitt [log] run= der Konfiguration, die VEMTRAX_CONFIG nennt):\n"
    "  \"Stapelsteuerung: Stapellauf beendet, Position berechnet (Rückgabewert 0)\"\n"
    "  \"Stapelsteuerung: Position nicht berechnet: GRUND (Rückgabewert N)\"\n"
    "  \"Stapelsteuerung: Lauf abgebrochen (Strg+C) (Rückgabewert 130)\"\n"
    "Rückgabewert: der des übergebenden Laufs (0 nur für eine berechnete Position: 1 Eingabe\n"
    "abgelehnt oder Fehler, 2 Datei- oder Umgebungsfehler, 3 Folgeprogramm nicht startbar,\n"
    "4 Position wird von einem anderen Lauf bearbeitet, 130 Strg+C, 143 SIGTERM); 2 bei falschem\n"
    "Aufruf.\n";

// What the run the batch controller takes over did, in UTF-8.
std::string what_the_run_did(const plat::ProgramEnd &end) {
    if (end.exit_code == 0)
        return "Stapellauf beendet, Position berechnet";
    if (end.exit_code == 128 + SIGINT)
        return "Lauf abgebrochen (Strg+C)";
    if (end.exit_code == 128 + SIGTERM)
        return "Lauf abgebrochen (SIGTERM)";
    const std::string why = plat::cp850_to_utf8(end.reason);
    if (end.exit_code == msk::kExitPositionBusy && why.empty())
        return "Position nicht berechnet: Die Position wird bereits bearbeitet";
    return why.empty() ? "Position nicht berechnet" : "Position nicht berechnet: " + why;
}

int program_main(int argc, char **argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "stapel: unbekanntes Argument %s\n\n%s", argv[1], kUsage);
        return 2;
    }
    const std::optional<plat::ProgramEnd> previous = plat::end_of_previous_program();
    // Started by hand, nothing has run before: an empty batch run.
    const plat::ProgramEnd end = previous.value_or(plat::ProgramEnd(0, ""));
    const std::string what = previous ? what_the_run_did(end) : "Stapellauf beendet";
    const std::string line = what + " (Rückgabewert " + std::to_string(end.exit_code) + ")";
    plat::run_log("STAPELSTEUERUNG|" + plat::utf8_to_cp850(line));
    std::fprintf(end.exit_code == 0 ? stdout : stderr, "Stapelsteuerung: %s\n", line.c_str());
    return end.exit_code;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
