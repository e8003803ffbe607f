// "tovuein TEXT POSITION": writes the excavation input file POSITION (a host path) from the text
// form in the file TEXT. A wrong value is refused with its line; nothing is written then.
// "tovuein --rechnen TEXT NAME" does it for the position NAME of the current project and hands the
// position on to the calculation, as the input program does after its last mask.
#include "environment/tovuein/hand_on.h"
#include "environment/tovuein/tovuein.h"

#include "platform/outside/tessal.h"
#include "platform/runtime/codepage.h"

#include "platform/runtime/replace_file.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

const char *const kHelp =
    "Aufruf: tovuein TEXT POSITION\n"
    "        tovuein --rechnen TEXT NAME\n"
    "Schreibt die Eingabedatei einer Baugrubenposition (POSITION, ein Dateipfad) aus der lesbaren\n"
    "Textform in der Datei TEXT. Mit --rechnen, im Arbeitsordner eines Projekts gestartet (die\n"
    "Umgebung nennt VEMTRAX_CONFIG): die Eingabe der Position NAME der Positionsliste, dann wird\n"
    "die Position an die Berechnung tovu übergeben. Die Textform:\n"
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
    const bool calculate = argc == 4 && std::strcmp(argv[1], "--rechnen") == 0;
    if (argc != 3 && !calculate) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    if (calculate)
        ++argv;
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
    if (calculate) {
        const std::string name = plat::utf8_to_cp850(argv[2]);
        return plat::run_program([&] { env::hand_on_to_calculation(*input, name); });
    }
    if (std::string err = env::write_tovu_input(*input, argv[2]); !err.empty()) {
        std::fprintf(stderr, "tovuein: %s\n", err.c_str());
        return 1;
    }
    return 0;
}
