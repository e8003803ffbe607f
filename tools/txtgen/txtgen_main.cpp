// txtgen: builds the program text pair "<stem>.sqn" and "<stem>.rnn" from a readable text source.
#include "tools/txtgen/txtpair.h"

#include "platform/runtime/codepage.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

const char *const kUsage =
    "Aufruf: txtgen QUELLE ZIELORDNER STAMM\n"
    "Baut aus der Textquelle (UTF-8, je Zeile \"Nummer Text\") die Programmtextdateien\n"
    "STAMM.sqn (Anzahl der Texte) und STAMM.rnn (80 Byte je Text, Codepage 850) im Zielordner.\n";

// Writes the file beside its final name and renames it, so a failed run leaves the old file whole.
bool write_file(const std::filesystem::path &target, const std::string &bytes) {
    const std::filesystem::path temp = target.string() + ".neu";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    return !ec;
}

} // namespace

int main(int argc, char **argv) {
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
    const txtgen::TextSource source = txtgen::parse_text_source(text.str());
    for (const std::string &e : source.errors)
        std::cerr << argv[1] << ": " << e << "\n";
    if (!source.errors.empty())
        return 1;
    const txtgen::TextPair pair = txtgen::build_text_pair(source);
    const std::filesystem::path folder = argv[2];
    const std::string stem = argv[3];
    if (!write_file(folder / (stem + ".sqn"), pair.sqn) || !write_file(folder / (stem + ".rnn"), pair.rnn)) {
        std::cerr << "txtgen: Zielordner " << folder.string() << " nicht beschreibbar\n";
        return 1;
    }
    return 0;
}
