// ruvo1pic: writes the mask pictures of the beam input program (metafiles "QELRG.001" and
// following) from their readable source.
#include "Program/Qel/input/picture_source.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/replace_file.h"

#include <filesystem>
#include <iostream>

namespace {

const char *const kUsage =
    "Aufruf: ruvo1pic QUELLE ZIELORDNER\n"
    "Schreibt die Bilder der Eingabemasken (QELRG.001 und folgende, Metadateien) aus der lesbaren\n"
    "QUELLE: \"form NAME x y ...\" ein Umriss im Einheitsquadrat, \"bild NAME [ZEILE]\" ein Bild von\n"
    "ZEILE (sonst 19) bis 24, \"typ SPALTE BREITE FORM\" ein Typ in seinen Zellen der Zeilen 19 bis 23,\n"
    "\"linie SPALTE ZEILE ...\" ein Linienzug, \"text SPALTE ZEILE TEXT\" ein Text.\n";

// Reads argv[1] and argv[2] without checking them, so it must be entered through generator_main,
// which is given the required count of 2.
int program_main(int, char **argv) {
    const auto text = plat::slurp(argv[1]);
    if (!text) {
        std::cerr << "ruvo1pic: " << argv[1] << " ist keine lesbare Datei\n";
        return 1;
    }
    qel::input::PictureSource source;
    std::string error;
    // The whole source is read before the first picture is written, so an error in its last line
    // still leaves the target folder as it was.
    if (!qel::input::read_picture_source(*text, source, error)) {
        std::cerr << "ruvo1pic: " << argv[1] << ", " << error << '\n';
        return 1;
    }
    // Pictures are written one by one in the order of source.pictures, each to its own file. If
    // the third of five fails, the first two stay on disk, the last two are not tried and the exit
    // code is 1.
    for (const qel::input::MaskPicture &picture : source.pictures) {
        if (plat::replace_file(std::filesystem::path(argv[2]) / picture.name,
                               qel::input::picture_metafile(source, picture)) != 0) {
            std::cerr << "ruvo1pic: " << picture.name << " kann nicht geschrieben werden\n";
            return 1;
        }
        // Reported only once the file is written, so the lines on standard output name exactly the
        // finished pictures.
        std::cout << picture.name << ": " << picture.types.size() << " Querschnittstypen, "
                  << picture.lines.size() << " Linienzüge, " << picture.texts.size() << " Texte\n";
    }
    return 0;
}

} // namespace

// The frame of the generators: usage and argument count, and every exception ends in order.
int main(int argc, char **argv) {
    return plat::generator_main(argc, argv, kUsage, 2, program_main);
}
