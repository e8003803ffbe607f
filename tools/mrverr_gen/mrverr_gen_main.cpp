// Builds the engine's message file "MRVERR.$$$" from its readable source: records "(I5,A)" with the
// number and a 74-character text in code page 850, lines ended by CR LF.
#include "platform/runtime/codepage.h"
#include "platform/runtime/guarded.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

int program_main(int argc, char **argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout
            << "Aufruf: mrverr_gen QUELLE ZIELORDNER\n"
               "Schreibt die Meldungsdatei MRVERR.$$$ des Rechenkerns in den ZIELORDNER, aus der\n"
               "lesbaren QUELLE (je Zeile Nummer, Leerzeichen, Text in UTF-8; # beginnt einen Kommentar).\n";
        return 0;
    }
    if (argc != 3) {
        std::cerr << "Aufruf: mrverr_gen QUELLE ZIELORDNER\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    // the target name is made here: its dollar signs do not survive every build tool's quoting
    std::ofstream out(std::string(argv[2]) + "/MRVERR.$$$", std::ios::binary | std::ios::trunc);
    if (!in || !out) {
        std::cerr << "mrverr_gen: Datei nicht lesbar oder nicht schreibbar\n";
        return 1;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const auto blank = line.find(' ');
        int number = 0;
        try {
            number = std::stoi(line.substr(0, blank));
        } catch (const std::exception &) {
            std::cerr << "mrverr_gen: Zeile ohne Meldungsnummer: " << line << "\n";
            return 1;
        }
        std::string text =
            " " + (blank == std::string::npos ? "" : plat::utf8_to_cp850(line.substr(blank + 1)));
        text.resize(74, ' ');
        char head[16];
        std::snprintf(head, sizeof head, "%5d", number);
        out << head << text << "\r\n";
    }
    out.close();
    if (!out) {
        std::cerr << "mrverr_gen: Meldungsdatei nicht vollständig geschrieben\n";
        return 1;
    }
    return 0;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
