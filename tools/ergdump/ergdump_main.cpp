// "ergdump FILE": prints the stage result file "ergebn.dat" as text, one record a line, each section
// and its values labelled, so that other tools can read it.
#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/guarded.h"
#include "tovu/program/ergebn.h"

#include <cstdio>
#include <cstring>

namespace {

int program_main(int argc, char **argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::puts("Aufruf: ergdump DATEI\n"
                  "Gibt die Ergebnisdatei eines Bauzustands (ergebn.dat) als Text aus: je Satz eine Zeile,\n"
                  "jeder Abschnitt und jeder Wert mit seiner Bezeichnung.");
        return 0;
    }
    if (argc != 2) {
        std::fputs("Aufruf: ergdump DATEI\n", stderr);
        return 2;
    }
    constexpr int kUnit = 10;
    plat::ChannelTable &ch = plat::channels();
    if (int st =
            ch.open(kUnit, argv[1], {plat::OpenMode::Old, plat::Form::Binary, plat::Access::Sequential, 0});
        st != 0) {
        std::fprintf(stderr, "ergdump: %s: %s\n", argv[1],
                     plat::cp850_to_utf8(plat::channel_status_text(st)).c_str());
        return 1;
    }
    std::vector<std::string> lines;
    const int st = tovu::ergebn_text(kUnit, lines);
    ch.close(kUnit);
    for (const std::string &l : lines)
        std::puts(l.c_str());
    if (st != 0) {
        std::fprintf(stderr, "ergdump: %s: Lesefehler nach %zu Zeilen: %s\n", argv[1], lines.size(),
                     plat::cp850_to_utf8(plat::channel_status_text(st)).c_str());
        return 1;
    }
    return 0;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
