// mrvdump FILE: prints the engine's result file as text, one record a line: the code, the five integer
// slots and the fifteen real slots, separated by single blanks, the reals in "%.9g".
#include "platform/runtime/channel.h"
#include "platform/runtime/framing.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "Aufruf: mrvdump DATEI\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "mrvdump: Datei nicht lesbar: " << argv[1] << "\n";
        return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
        data.resize(144, '\0'); // a record is taken as its 144 bytes
        plat::RecordIn rec(data);
        std::int32_t v = 0;
        rec.i32(v);
        std::string line = std::to_string(v);
        for (int i = 0; i < 5; ++i) {
            rec.i32(v);
            line += " " + std::to_string(v);
        }
        for (int i = 0; i < 15; ++i) {
            double w = 0;
            rec.f64(w);
            char buf[40];
            std::snprintf(buf, sizeof buf, " %.9g", w);
            line += buf;
        }
        std::cout << line << "\n";
    }
    if (bytes.empty() || static_cast<unsigned char>(bytes.back()) != plat::framing::kEnd) {
        std::cerr << "mrvdump: Endebyte fehlt (Datei nicht geschlossen)\n";
        return 1;
    }
    return 0;
}
