// Builds the engine's message file "MRVERR.$$$" from its readable source: records "(I5,A)" with the
// number and a 74-character text in code page 850, lines ended by CR LF. A text longer than the
// listing shows is refused.
#include "platform/runtime/codepage.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/replace_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr std::size_t kTextWidth = 66;

int program_main(int argc, char **argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout
            << "Aufruf: mrverr_gen QUELLE ZIELORDNER\n"
               "Schreibt die Meldungsdatei MRVERR.$$$ des Rechenkerns in den ZIELORDNER, aus der\n"
               "lesbaren QUELLE (je Zeile Nummer, Leerzeichen, Text in UTF-8 von höchstens 66 Zeichen,\n"
               "so viel die Liste zeigt; # beginnt einen Kommentar).\n";
        return 0;
    }
    if (argc != 3) {
        std::cerr << "Aufruf: mrverr_gen QUELLE ZIELORDNER\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "mrverr_gen: Datei nicht lesbar: " << argv[1] << "\n";
        return 1;
    }
    // The whole file is checked before anything is written, so a refused source leaves the old
    // message file as it was.
    std::string content, line;
    int line_number = 0;
    while (std::getline(in, line)) {
        ++line_number;
        if (line.empty() || line[0] == '#')
            continue;
        const auto blank = line.find(' ');
        int number = 0;
        try {
            number = std::stoi(line.substr(0, blank));
        } catch (const std::exception &) {
            std::cerr << "mrverr_gen: Zeile " << line_number << " ohne Meldungsnummer: " << line << "\n";
            return 1;
        }
        const std::string text =
            blank == std::string::npos ? "" : plat::utf8_to_cp850(line.substr(blank + 1));
        // The listing shows a message in its columns 7 to 72, after the number and a blank.
        if (text.size() > kTextWidth) {
            std::cerr << "mrverr_gen: Zeile " << line_number << ": Text der Meldung " << number << " hat "
                      << text.size() << " Zeichen, in die Liste passen " << kTextWidth << "\n";
            return 1;
        }
        char head[16];
        std::snprintf(head, sizeof head, "%5d", number);
        std::string record = " " + text;
        record.resize(74, ' ');
        content += head + record + "\r\n";
    }
    if (plat::replace_file(std::filesystem::path(argv[2]) / "MRVERR.$$$", content) != 0) {
        std::cerr << "mrverr_gen: Meldungsdatei nicht schreibbar\n";
        return 1;
    }
    return 0;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
