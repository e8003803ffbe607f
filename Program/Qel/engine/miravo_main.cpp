// miravo FOLDER: runs the beam engine in a folder that holds "MIRAVOEA.DAT" and the engine input, and
// leaves the result file and the listing there. Exit status 0 after an orderly end, 1 after a fatal one.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/miravo.h"

#include "platform/runtime/program_end.h"

#include <filesystem>
#include <iostream>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "Aufruf: miravo ORDNER\n";
        return 2;
    }
    if (!std::filesystem::is_directory(argv[1])) {
        std::cerr << "miravo: Ordner nicht vorhanden: " << argv[1] << "\n";
        return 2;
    }
    miravo::Engine e;
    e.argum.folder = argv[1];
    try {
        miravo::Miravo(e);
    } catch (const plat::ProgramEnd &end) {
        std::cerr << end.reason << "\n";
        return end.exit_code != 0 ? end.exit_code : 1;
    } catch (const std::exception &ex) {
        std::cerr << "miravo: " << ex.what() << "\n";
        return 3;
    }
    for (int w : e.cmrv.warnings)
        std::cerr << "MIRAVO: Warnung " << w << "\n";
    return 0;
}
