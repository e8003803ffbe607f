// zgragen GLYPHS OUT: compiles the readable glyph source of the stroke font into the framed file
// ZGRA.DAT. A wrong line or a font over 1250 stroke words is said in German and ends with exit 1.
#include "Library/Msklib/metafile/zgra.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char **argv) {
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
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "zgragen: Glyphenquelle " << argv[1] << " kann nicht gelesen werden\n";
        return 1;
    }
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    msk::StrokeFont font;
    std::string error;
    if (!msk::compile_glyphs(source, font, error)) {
        std::cerr << "zgragen: " << error << "\n";
        return 1;
    }
    // written beside the target and renamed, so a broken run never leaves half a font
    const std::string tmp = std::string(argv[2]) + ".neu";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << msk::zgra_bytes(font);
        out.close();
        if (!out) {
            std::cerr << "zgragen: " << tmp << " kann nicht geschrieben werden\n";
            std::remove(tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
        std::cerr << "zgragen: " << argv[2] << " kann nicht ersetzt werden\n";
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
