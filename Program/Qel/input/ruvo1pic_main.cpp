// ruvo1pic: writes the type pictures under the span table of the beam input program (metafiles
// "QELRG.001" and following) from their readable source.
#include "Program/Qel/input/picture_source.h"
#include "platform/runtime/replace_file.h"

#include <cstring>
#include <filesystem>
#include <iostream>

namespace {

const char *const kUsage =
    "Aufruf: ruvo1pic QUELLE ZIELORDNER\n"
    "Schreibt die Bilder der Querschnittstypen (QELRG.001, QELRG.002, Metadateien) aus der lesbaren\n"
    "QUELLE: \"form NAME x y ...\" ein Umriss im Einheitsquadrat, \"bild NAME\" ein Bild, \"typ SPALTE\n"
    "BREITE FORM\" ein Typ in seinen Zellen der Zeilen 19 bis 23.\n";

} // namespace

int main(int argc, char **argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    if (argc != 3) {
        std::cerr << kUsage;
        return 2;
    }
    const auto text = plat::slurp(argv[1]);
    if (!text) {
        std::cerr << "ruvo1pic: " << argv[1] << " ist keine lesbare Datei\n";
        return 1;
    }
    qel::input::PictureSource source;
    std::string error;
    if (!qel::input::read_picture_source(*text, source, error)) {
        std::cerr << "ruvo1pic: " << argv[1] << ", " << error << '\n';
        return 1;
    }
    for (const auto &[name, types] : source.pictures) {
        if (plat::replace_file(std::filesystem::path(argv[2]) / name, qel::input::picture_metafile(source, types)) !=
            0) {
            std::cerr << "ruvo1pic: " << name << " kann nicht geschrieben werden\n";
            return 1;
        }
        std::cout << name << ": " << types.size() << " Querschnittstypen\n";
    }
    return 0;
}
