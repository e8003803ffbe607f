// miravo FOLDER: runs the beam engine in a folder that holds "MIRAVOEA.DAT" and the engine input, and
// leaves the result file and the listing there. Exit status 0 after an orderly end, 1 after a fatal one.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/mrverr.h"

#include "platform/runtime/codepage.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/program_end.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char *kUsage =
    "Aufruf: miravo ORDNER\n"
    "Rechnet den Durchlaufträger im ORDNER: liest die Run-Parameter MIRAVOEA.DAT und die dort genannte\n"
    "Eingabedatei (POS.MRV), schreibt die Ergebnisdatei MRVDAT.<Folgenummer> und die Liste MIRAVO.ERG\n"
    "(mit START-Wert 4 = 999). Fehler und Warnungen stehen mit ihrem Text auf der Standardfehlerausgabe.\n"
    "Ende 0 nach einem geordneten Lauf, 1 nach einem Abbruch mit Fehler, 2 bei falschem Aufruf.\n";

// The message file: in the run folder, beside the program, or in the build's data folder.
std::string message_file(const miravo::Engine &e) {
    const std::string in_run = miravo::find_path(e, "MRVERR.$$$");
    std::error_code ec;
    if (!in_run.empty() && fs::is_regular_file(in_run, ec))
        return in_run;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (const fs::path &p : {program / "MRVERR.$$$", program / ".." / ".." / "data" / "MRVERR.$$$"})
        if (fs::is_regular_file(p, ec))
            return p.string();
    return {};
}

// "-3100: Block LAGER fehlt", the text in UTF-8 when the message file has it.
std::string with_text(const std::string &file, int number) {
    const std::string text = file.empty() ? std::string() : miravo::mrverr_text(file, number);
    return std::to_string(number) + (text.empty() ? "" : ": " + plat::cp850_to_utf8(text));
}

int program_main(int argc, char **argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    if (argc != 2) {
        std::cerr << kUsage;
        return 2;
    }
    if (!fs::is_directory(argv[1])) {
        std::cerr << "miravo: Ordner nicht vorhanden: " << argv[1] << "\n";
        return 2;
    }
    miravo::Engine e;
    e.argum.folder = argv[1];
    try {
        miravo::Miravo(e);
    } catch (const plat::ProgramEnd &end) {
        const std::string file = message_file(e);
        for (int w : e.cmrv.warnings)
            std::cerr << "MIRAVO: Warnung " << with_text(file, w) << "\n";
        if (e.cmrv.fatal != 0)
            std::cerr << "MIRAVO: Abbruch mit Fehler " << with_text(file, e.cmrv.fatal) << "\n";
        else
            std::cerr << end.reason << "\n";
        return end.exit_code != 0 ? end.exit_code : 1;
    } catch (const std::exception &ex) {
        std::cerr << "miravo: " << ex.what() << "\n";
        return 3;
    }
    const std::string file = message_file(e);
    for (int w : e.cmrv.warnings)
        std::cerr << "MIRAVO: Warnung " << with_text(file, w) << "\n";
    return 0;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
