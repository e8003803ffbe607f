// Builds the engine's message file "MRVERR.$$$" from its readable source: records "(I5,A)" with the
// number and a 74-character text in code page 850, lines ended by CR LF.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {
// UTF-8 to code page 850 for the letters German texts use; anything else becomes '?'.
std::string to_cp850(const std::string &s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        if (c == 0xC3 && i + 1 < s.size()) {
            const unsigned char d = static_cast<unsigned char>(s[++i]);
            switch (d) {
            case 0xA4:
                out += '\x84';
                break; // ä
            case 0xB6:
                out += '\x94';
                break; // ö
            case 0xBC:
                out += '\x81';
                break; // ü
            case 0x84:
                out += '\x8E';
                break; // Ä
            case 0x96:
                out += '\x99';
                break; // Ö
            case 0x9C:
                out += '\x9A';
                break; // Ü
            case 0x9F:
                out += '\xE1';
                break; // ß
            default:
                out += '?';
            }
            continue;
        }
        out += '?';
        while (i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80)
            ++i;
    }
    return out;
}
} // namespace

int main(int argc, char **argv) {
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
        const int number = std::stoi(line.substr(0, blank));
        std::string text = " " + to_cp850(line.substr(blank + 1));
        text.resize(74, ' ');
        char head[16];
        std::snprintf(head, sizeof head, "%5d", number);
        out << head << text << "\r\n";
    }
    return 0;
}
