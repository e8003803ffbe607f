// The help compiler: writes the help file pair "<stem>.num" and "<stem>.hlp" of the field help
// from its readable source.
#include "Library/Msklib/masks/help_source.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/replace_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Compiles a help source completely in memory and writes the resulting pair of files only
// afterwards. generator_main checks for three arguments before it calls program_main, which
// therefore indexes args without a test of its own. A source that does not compile or a refused
// stem ends the run with 1 before either file is touched.
const char *const kUsage =
    "Aufruf: hlpgen QUELLE ZIELORDNER STAMM\n"
    "Schreibt die Hilfedateien STAMM.num und STAMM.hlp in den ZIELORDNER aus der lesbaren QUELLE\n"
    "(UTF-8): eine Zeile \"## Nummer [Spalte Zeile Breite Höhe] [bild=NAME]\" beginnt einen\n"
    "Hilfetext, die Zeilen bis zur nächsten \"##\"-Zeile sind sein Text (je höchstens 78 Zeichen);\n"
    "Zeilen vor dem ersten Text und Zeilen mit \"#!\" am Anfang sind Bemerkungen.\n";

int program_main(int argc, char **argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::ifstream in(args[0], std::ios::binary);
    if (!in) {
        std::cerr << "hlpgen: " << args[0] << " ist keine lesbare Datei\n";
        return 1;
    }
    std::ostringstream source;
    source << in.rdbuf();
    std::string num, hlp, error;
    if (!msk::compile_help(source.str(), num, hlp, error)) {
        std::cerr << "hlpgen: " << args[0] << ", " << error << '\n';
        return 1;
    }
    const std::filesystem::path folder = args[1];
    // The stem becomes a bare file name: without slashes it cannot lead out of the folder, and
    // without a dot the appended ".num" and ".hlp" stay the only extension.
    if (args[2].empty() || args[2].size() > 9 || args[2].find_first_of("/\\ .") != std::string::npos) {
        std::cerr << "hlpgen: der Stamm \"" << args[2]
                  << "\" hat 1 bis 9 Zeichen ohne Punkt, Leerzeichen und Schrägstrich\n";
        return 1;
    }
    // The second file is attempted only when the first was replaced.
    if (plat::replace_file(folder / (args[2] + ".num"), num) != 0 ||
        plat::replace_file(folder / (args[2] + ".hlp"), hlp) != 0) {
        std::cerr << "hlpgen: die Hilfedateien in " << args[1] << " können nicht geschrieben werden\n";
        return 1;
    }
    // The counts are derived from the sizes, at 28 bytes an entry and 78 bytes a line: 280 bytes
    // in num are reported as 10 entries.
    std::cout << args[2] << ".num: " << num.size() / 28 << " Einträge, " << args[2]
              << ".hlp: " << hlp.size() / 78 << " Zeilen\n";
    return 0;
}

} // namespace

// The frame of the generators: usage and argument count, and every exception ends in order.
int main(int argc, char **argv) {
    return plat::generator_main(argc, argv, kUsage, 3, program_main);
}
