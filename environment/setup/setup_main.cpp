// The project set-up tool: "setup_project ROOT PROGRAMS [C|D]" creates an environment below ROOT whose
// programs lie in PROGRAMS (project on drive D when asked); "setup_project --add ROOT NAME [ID]"
// adds a position. Slips on the command line are refused before anything is created.
#include "environment/setup/project_setup.h"

#include "platform/runtime/codepage.h"
#include "platform/runtime/guarded.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char *kUsage =
    "Aufruf: setup_project WURZEL PROGRAMMORDNER [C|D]\n"
    "        setup_project --add WURZEL NAME [PROGRAMMKENNUNG [EINGABEDATEI]]\n"
    "        setup_project --help\n"
    "\n"
    "Die erste Form legt unter dem Ordner WURZEL eine neue Projektumgebung an: die Konfiguration\n"
    "WURZEL/vemtrax.cfg, die Laufwerke WURZEL/c und WURZEL/d, den Arbeitsordner C:\\VEMTRAX\\P1W mit\n"
    "Ordner-, Übergabe- und Einstellungsdateien und das Projekt W1 mit leerer Positionsliste (auf\n"
    "Laufwerk C, oder D mit dem dritten Argument). PROGRAMMORDNER ist der Ordner der installierten\n"
    "Programme, zu denen verkettet wird (build/programs); ihre mitgelieferten Dateien (Texte, Masken,\n"
    "Hilfe, Bilder, Zeichensatz, Profiltafeln) kommen in den Arbeitsordner. Eine vorhandene Umgebung\n"
    "bleibt unverändert.\n"
    "\n"
    "Die zweite Form trägt in die Positionsliste der Umgebung WURZEL die Position NAME ein (1 bis 16\n"
    "Zeichen) und schreibt ihre Beschreibungsdatei datNNNN.000. PROGRAMMKENNUNG ist Q.065\n"
    "(Durchlaufträger, Vorgabe) oder Q.120 (Baugrube). Eine EINGABEDATEI wird die Eingabe der\n"
    "Position (datNNNN.001). Ausgabe: die Nummer der neuen Position.\n"
    "\n"
    "Fehler stehen auf stderr; Rückgabewert 0 bei Erfolg, 1 bei einem Fehler, 2 bei falschem Aufruf.\n";

int usage_error(const std::string &why) {
    std::fprintf(stderr, "setup_project: %s\n\n%s", why.c_str(), kUsage);
    return 2;
}

// An argument that should name a folder or a position but looks like a switch is a slip.
bool looks_like_switch(const std::string &a) {
    return !a.empty() && a[0] == '-';
}

int add(const std::vector<std::string> &args) {
    if (args.size() < 3 || args.size() > 5)
        return usage_error("--add erwartet WURZEL NAME [PROGRAMMKENNUNG [EINGABEDATEI]]");
    for (std::size_t i = 1; i < args.size(); ++i)
        if (looks_like_switch(args[i]))
            return usage_error("unerwartetes Argument " + args[i]);
    std::string msg;
    // The terminal speaks UTF-8; the position list keeps code page 850.
    const int n = env::add_position(fs::absolute(args[1]).lexically_normal(), plat::utf8_to_cp850(args[2]),
                                    args.size() > 3 ? args[3] : "Q.065", msg,
                                    args.size() > 4 ? fs::absolute(args[4]) : fs::path());
    if (n == 0) {
        std::fprintf(stderr, "setup_project: %s\n", plat::cp850_to_utf8(msg).c_str());
        return 1;
    }
    std::printf("Position %s als Nummer %d angelegt\n", args[2].c_str(), n);
    return 0;
}

int create(const std::vector<std::string> &args) {
    if (args.size() < 2 || args.size() > 3)
        return usage_error(args.size() < 2 ? "WURZEL und PROGRAMMORDNER fehlen" : "zu viele Argumente");
    for (const std::string &a : args)
        if (looks_like_switch(a))
            return usage_error("unbekannte Option " + a);
    env::SetupOptions o;
    if (args.size() == 3) {
        if (args[2] != "C" && args[2] != "c" && args[2] != "D" && args[2] != "d")
            return usage_error("Laufwerk des Projekts ist C oder D, nicht " + args[2]);
        o.project_drive = static_cast<char>(args[2][0] & ~0x20);
    }
    // The configuration names host folders; relative ones would depend on where a program starts.
    o.root = fs::absolute(args[0]).lexically_normal();
    o.programs = fs::absolute(args[1]).lexically_normal();
    if (std::error_code ec; !fs::is_directory(o.programs, ec)) {
        std::fprintf(stderr, "setup_project: Programmordner %s gibt es nicht\n", o.programs.c_str());
        return 1;
    }
    const std::string err = env::create_environment(o);
    if (!err.empty()) {
        std::fprintf(stderr, "setup_project: %s\n", plat::cp850_to_utf8(err).c_str());
        return 1;
    }
    std::printf("Umgebung angelegt: %s (Konfiguration %s)\n", o.root.c_str(),
                env::config_file(o.root).c_str());
    return 0;
}

int program_main(int argc, char **argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.empty() && args[0] == "--add")
        return add(args);
    if (args.empty())
        return usage_error("Argumente fehlen");
    return create(args);
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
