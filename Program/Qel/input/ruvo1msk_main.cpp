// ruvo1msk: writes the mask-text file "RUVO1.MSK" of the beam input program from its readable
// source, in code page 850 with CR LF.
#include "Program/Qel/input/msktext_source.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/replace_file.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

const char *const kUsage =
    "Aufruf: ruvo1msk QUELLE ZIELDATEI\n"
    "Schreibt die Maskentexte des Eingabeprogramms (RUVO1.MSK, Codepage 850) aus der lesbaren QUELLE\n"
    "(UTF-8): eine Zeile \"@@ NUMMER BREITE ZEILE SPALTE\" beginnt einen Textblock, die Zeilen bis\n"
    "zum nächsten \"@@\" sind seine Zeilen (höchstens 27, je höchstens 80 Zeichen); Zeilen vor dem\n"
    "ersten Block sind Bemerkungen.\n";

int program_main(int, char **argv) {
    const auto source = plat::slurp(argv[1]);
    if (!source) {
        std::cerr << "ruvo1msk: " << argv[1] << " ist keine lesbare Datei\n";
        return 1;
    }
    std::string file, error;
    int blocks = 0;
    if (!qel::input::compile_mask_texts(*source, file, blocks, error)) {
        std::cerr << "ruvo1msk: " << argv[1] << ", " << error << '\n';
        return 1;
    }
    if (plat::replace_file(argv[2], file) != 0) {
        std::cerr << "ruvo1msk: " << argv[2] << " kann nicht geschrieben werden\n";
        return 1;
    }
    std::cout << argv[2] << ": " << blocks << " Textblöcke\n";
    return 0;
}

} // namespace

// The frame of the generators: usage and argument count, and every exception ends in order.
int main(int argc, char **argv) {
    return plat::generator_main(argc, argv, kUsage, 2, program_main);
}
