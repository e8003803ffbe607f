// mrvdump FILE: prints the engine's result file as text, one record a line: the code, the five integer
// slots and the fifteen real slots, separated by single blanks, the reals in "%.9g".
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {
std::int32_t get_i32(const unsigned char *p) {
    std::uint32_t u = 0;
    for (int k = 3; k >= 0; --k)
        u = (u << 8) | p[k];
    std::int32_t v;
    std::memcpy(&v, &u, 4);
    return v;
}

double get_f64(const unsigned char *p) {
    std::uint64_t u = 0;
    for (int k = 7; k >= 0; --k)
        u = (u << 8) | p[k];
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}
} // namespace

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
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    std::size_t pos = 0;
    if (b.empty() || b[pos++] != 0x4B) {
        std::cerr << "mrvdump: keine Ergebnisdatei (Anfangsbyte fehlt)\n";
        return 1;
    }
    while (pos < b.size() && b[pos] != 0x82) {
        std::vector<unsigned char> rec;
        while (true) {
            if (pos >= b.size()) {
                std::cerr << "mrvdump: Datei endet mitten im Satz\n";
                return 1;
            }
            const unsigned len = b[pos];
            const std::size_t n = len == 0x81 ? 128 : len;
            if (len > 0x81 || pos + n + 2 > b.size() || b[pos + n + 1] != len) {
                std::cerr << "mrvdump: Satzrahmen fehlerhaft bei Byte " << pos << "\n";
                return 1;
            }
            rec.insert(rec.end(), b.begin() + static_cast<long>(pos) + 1,
                       b.begin() + static_cast<long>(pos + 1 + n));
            pos += n + 2;
            if (len != 0x81)
                break;
        }
        rec.resize(144, 0);
        std::string line = std::to_string(get_i32(rec.data()));
        for (int i = 0; i < 5; ++i)
            line += " " + std::to_string(get_i32(rec.data() + 4 + 4 * i));
        for (int i = 0; i < 15; ++i) {
            char buf[40];
            std::snprintf(buf, sizeof buf, " %.9g", get_f64(rec.data() + 24 + 8 * i));
            line += buf;
        }
        std::cout << line << "\n";
    }
    if (pos >= b.size()) {
        std::cerr << "mrvdump: Endebyte fehlt (Datei nicht geschlossen)\n";
        return 1;
    }
    return 0;
}
