// txtgen: builds the program text pair "<stem>.sqn" and "<stem>.rnn" from a readable text source.
#include "korlib5w/txtpair.h"
#include "platform/runtime/guarded.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/replace_file.h"

#include <cerrno>
#include <cstdio>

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

int program_main(int, char **argv) {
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
    // The pair is replaced whole: both new files are written and flushed before either replaces its
    // old one, so a failed write leaves the old pair as it was, and says why.
    const std::pair<std::string, const std::string *> files[] = {{stem + ".sqn", &pair.sqn},
                                                                 {stem + ".rnn", &pair.rnn}};
    plat::Replacement news[2];
    auto refused = [&](const std::string &name, int st) {
        std::cerr << "txtgen: " << (folder / name).string() << " kann nicht geschrieben werden ("
                  << plat::cp850_to_utf8(plat::channel_status_text(st))
                  << "); die bisherigen Dateien bleiben\n";
        return 1;
    };
    for (int k = 0; k < 2; ++k) {
        int st = news[k].begin(folder / files[k].first);
        if (st == 0)
            st = news[k].write(*files[k].second);
        if (st == 0 && std::fflush(news[k].stream()) != 0)
            st = plat::kIoHostBase + errno;
        if (st != 0)
            return refused(files[k].first, st); // the new files are dropped with their Replacement
    }
    for (int k = 0; k < 2; ++k)
        if (const int st = news[k].commit())
            return refused(files[k].first, st);
    return 0;
}

} // namespace

// The frame of the generators: usage and argument count, and every exception ends in order.
int main(int argc, char **argv) {
    return plat::generator_main(argc, argv, kUsage, 3, program_main);
}
