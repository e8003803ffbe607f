// txtgen: builds the program text pair "<stem>.sqn" and "<stem>.rnn" from a readable text source.
#include "korlib5w/txtpair.h"
#include "platform/runtime/guarded.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/replace_file.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

namespace {

const char *const kUsage =
    "Aufruf: txtgen QUELLE ZIELORDNER STAMM\n"
    "Baut aus der Textquelle (UTF-8, je Zeile \"Nummer Text\") die Programmtextdateien\n"
    "STAMM.sqn (Anzahl der Texte) und STAMM.rnn (80 Byte je Text, Codepage 850) im Zielordner.\n";

int program_main(int argc, char **argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc != 4) {
        std::cerr << kUsage;
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "txtgen: Quelle " << argv[1] << " nicht lesbar\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const kor::TextSource source = kor::parse_text_source(text.str());
    for (const std::string &e : source.errors)
        std::cerr << argv[1] << ": " << e << "\n";
    if (!source.errors.empty())
        return 1;
    const kor::TextPair pair = kor::build_text_pair(source);
    const std::filesystem::path folder = argv[2];
    const std::string stem = argv[3];
    // Each file is replaced whole: a failed write leaves the old one as it was, and says why.
    for (const auto &[name, bytes] :
         {std::pair{stem + ".sqn", &pair.sqn}, std::pair{stem + ".rnn", &pair.rnn}}) {
        if (const int st = plat::replace_file(folder / name, *bytes)) {
            std::cerr << "txtgen: " << (folder / name).string() << " kann nicht geschrieben werden ("
                      << plat::cp850_to_utf8(plat::channel_status_text(st))
                      << "); die bisherige Datei bleibt\n";
            return 1;
        }
    }
    return 0;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
