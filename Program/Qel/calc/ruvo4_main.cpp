// ruvo4: the calculation program of the continuous beam, started by the input program on the
// position that "arbi" hands over; it chains to the output program.
#include "Program/Qel/calc/ruvo4.h"

#include "platform/outside/tessal.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "Aufruf: ruvo4\n"
            "Rechnet die Position, die das Eingabeprogramm übergibt (Datei arbi des Arbeitsordners):\n"
            "liest ihre Eingabe ARB1, schreibt die Rechnereingabe POS.MRV, rechnet den Durchlaufträger\n"
            "(Ergebnisdatei MRVDAT.123) und startet das Ausgabeprogramm RUVOA. Eine von einem anderen\n"
            "Benutzer gesperrte Position geht ohne Rechnung an die Stapelsteuerung.\n");
        return 0;
    }
    return plat::run_program([] { qel::Ruvo4(); });
}
