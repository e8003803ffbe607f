// The project manager stand-in: logs the call ("qxman /s PROJECT") to the run log and ends. Any
// other call is refused, so a wrong chain shows instead of passing for a good one.
#include "platform/runtime/guarded.h"
#include "platform/runtime/message.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char *kUsage =
    "Aufruf: qxman /s [PROJEKT]\n"
    "        qxman --help\n"
    "\n"
    "Stellvertreter der Projektverwaltung: die Programme rufen sie mit /s und dem Projekt auf.\n"
    "Ausgabe: die Zeile \"Projektverwaltung: /s PROJEKT\" und derselbe Aufruf im Ablaufprotokoll\n"
    "(Abschnitt [log] run= der Konfiguration, die VEMTRAX_CONFIG nennt). Rückgabewert 0, 2 bei\n"
    "falschem Aufruf.\n";

int program_main(int argc, char **argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.empty() || args.size() > 2 || (args[0] != "/s" && args[0] != "/S")) {
        std::fprintf(stderr, "qxman: unbekannter Aufruf\n\n%s", kUsage);
        return 2;
    }
    std::string line;
    for (const std::string &a : args)
        line += (line.empty() ? "" : " ") + a;
    plat::run_log("PROJEKTVERWALTUNG|" + line);
    std::printf("Projektverwaltung: %s\n", line.c_str());
    return 0;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
