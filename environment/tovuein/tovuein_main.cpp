// "tovuein TEXT POSITION": writes the excavation input file POSITION (a host path) from the text
// form in the file TEXT. A wrong value is refused with its line; nothing is written then.
#include "environment/tovuein/tovuein.h"

#include "platform/runtime/replace_file.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

const char *const kHelp =
    "Aufruf: tovuein TEXT POSITION\n"
    "Schreibt die Eingabedatei einer Baugrubenposition (POSITION, ein Dateipfad) aus der lesbaren\n"
    "Textform in der Datei TEXT:\n"
    "  NAME = Wert ...          ein Feld der Eingabe mit seinem Namen (EHOK, EKW, ENSCH, ...)\n"
    "  NAME(i) = Werte          Elemente ab i; mit zwei oder drei Indizes laufen die Werte über den\n"
    "                           letzten Index, fehlende Indizes beginnen bei 1\n"
    "  STUFE n ... ENDE         die Daten des Bauzustands n (R75(k), R76(k), SBET(i), EATIT, EZAUS ...)\n"
    "  OHNE ANHANG              die Datei endet nach den Druckschaltern\n"
    "Texte stehen in Anführungszeichen, \"#\" beginnt einen Kommentar. Ein falscher Wert wird mit\n"
    "seiner Zeile gemeldet; dann wird nichts geschrieben.\n";

} // namespace

int main(int argc, char **argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    const auto text = plat::slurp(argv[1]);
    if (!text) {
        std::fprintf(stderr, "tovuein: Datei %s nicht lesbar\n", argv[1]);
        return 1;
    }
    auto input = std::make_unique<env::TovuInput>();
    if (std::string err = env::parse_tovu_input(*text, *input); !err.empty()) {
        std::fprintf(stderr, "tovuein: %s: %s\n", argv[1], err.c_str());
        return 1;
    }
    if (std::string err = env::write_tovu_input(*input, argv[2]); !err.empty()) {
        std::fprintf(stderr, "tovuein: %s\n", err.c_str());
        return 1;
    }
    return 0;
}
