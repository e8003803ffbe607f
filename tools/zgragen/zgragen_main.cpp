// zgragen GLYPHS OUT: compiles the readable glyph source of the stroke font into the framed file
// ZGRA.DAT. A wrong line or a font over 1250 stroke words is said in German and ends with exit 1.
#include "Library/Msklib/metafile/zgra.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/replace_file.h"

#include <csignal>
#include <iostream>
#include <string>

namespace {

int program_main(int argc, char **argv) {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << "zgragen GLYPHEN AUSGABE\n"
                     "Übersetzt die Glyphenquelle (eine Zeile je Zeichen: Zeichen, Vorschub, Linienzüge)\n"
                     "in die Strichschrift-Datei ZGRA.DAT.\n";
        return 0;
    }
    if (argc != 3) {
        std::cerr << "Aufruf: zgragen GLYPHEN AUSGABE (--help für mehr)\n";
        return 2;
    }
    std::string source;
    if (plat::slurp(argv[1], source) != 0) {
        std::cerr << "zgragen: Glyphenquelle " << argv[1] << " kann nicht gelesen werden\n";
        return 1;
    }
    msk::StrokeFont font;
    std::string error;
    if (!msk::compile_glyphs(source, font, error)) {
        std::cerr << "zgragen: " << error << "\n";
        return 1;
    }
    // written beside the target and renamed over it only when whole
    if (plat::replace_file(argv[2], msk::zgra_bytes(font)) != 0) {
        std::cerr << "zgragen: " << argv[2] << " kann nicht geschrieben werden\n";
        return 1;
    }
    return 0;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
