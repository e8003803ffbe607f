// mrvdump FILE: prints the engine's result file as text, one record a line: the code, the five integer
// slots and the fifteen real slots, separated by single blanks, the reals in "%.9g".
#include "Program/Qel/files/result_record.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/framing.h"
#include "platform/runtime/guarded.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {
constexpr const char *kUsage =
    "Aufruf: mrvdump DATEI\n"
    "Gibt die Ergebnisdatei DATEI des Rechenkerns (MRVDAT.<Folgenummer>) als Text aus, ein Satz je Zeile:\n"
    "Kennung, die fünf ganzzahligen und die fünfzehn reellen Werte, durch je ein Leerzeichen getrennt.\n"
    "Ende 0, wenn die Datei vollständig ist; 1 bei einer unlesbaren, beschädigten, nicht geschlossenen\n"
    "Datei oder Bytes nach dem Endebyte; 2 bei falschem Aufruf.\n";

// The whole file, or false when it is no readable file (a folder, no rights).
bool slurp(const char *path, std::string &bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception &) {
        return false;
    }
    return !in.bad();
}
int program_main(int argc, char **argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    if (argc != 2) {
        std::cerr << kUsage;
        return 2;
    }
    std::string bytes;
    if (!slurp(argv[1], bytes)) {
        std::cerr << "mrvdump: keine lesbare Datei: " << argv[1] << "\n";
        return 1;
    }
    plat::framing::MemoryInput input(bytes);
    if (plat::framing::read_head(input) != 0) {
        std::cerr << "mrvdump: keine Ergebnisdatei (Anfangsbyte fehlt)\n";
        return 1;
    }
    std::string data;
    while (true) {
        const int status = plat::framing::read_record(input, data);
        if (status == plat::kIoEof)
            break;
        if (status != 0) {
            std::cerr << "mrvdump: Satzrahmen fehlerhaft oder Datei abgeschnitten\n";
            return 1;
        }
        const qel::ResultRecord rec = qel::decode_record(data); // a record is taken as its 144 bytes
        std::string line = std::to_string(rec.kenn);
        for (int i = 1; i <= 5; ++i)
            line += " " + std::to_string(rec.iw(i));
        for (int i = 1; i <= 15; ++i) {
            char buf[40];
            std::snprintf(buf, sizeof buf, " %.9g", rec.w(i));
            line += buf;
        }
        std::cout << line << "\n";
    }
    // the reader stops before the end byte; it must be the file's last byte
    const std::size_t end = input.position();
    if (end >= bytes.size() || static_cast<unsigned char>(bytes[end]) != plat::framing::kEnd) {
        std::cerr << "mrvdump: Endebyte fehlt (Datei nicht geschlossen)\n";
        return 1;
    }
    if (end + 1 != bytes.size()) {
        std::cerr << "mrvdump: " << bytes.size() - end - 1
                  << " Bytes nach dem Endebyte: keine gültige Ergebnisdatei\n";
        return 1;
    }
    return 0;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
