// The stage lines of "geserg.dat" as the excavation calculation leaves them in the work folder, read
// byte by byte from the file's own layout: per stage its head, the points (depth, pressures,
// deflection, moment, shear and normal force), their flags, the active supports and the support
// forces with their levels.
#pragma once

#include "tests/support/support_testing.h"

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// One stage block of "geserg.dat": 80-byte text records, "(10I8)" integers and "(5E16.9)" reals.
struct StageLines {
    int stage = 0, n = 0, a = 0, l = 0;
    float zaus1 = 0, zaus2 = 0;
    std::vector<float> z, p, pn, w, m, q, nf;
    std::vector<int> flags, active;
    std::vector<float> force, level;
};

inline std::vector<long> ints(const std::string &rec) {
    std::vector<long> out;
    for (std::size_t c = 0; c + 8 <= rec.size(); c += 8) {
        const std::string f = rec.substr(c, 8);
        if (f.find_first_not_of(' ') != std::string::npos)
            out.push_back(std::stol(f));
    }
    return out;
}

inline std::vector<float> reals(const std::string &rec) {
    std::vector<float> out;
    for (std::size_t c = 0; c + 16 <= rec.size(); c += 16) {
        const std::string f = rec.substr(c, 16);
        if (f.find_first_not_of(' ') != std::string::npos)
            out.push_back(std::stof(f));
    }
    return out;
}

inline std::vector<StageLines> read_geserg(const std::filesystem::path &file) {
    const std::string bytes = suite::testing::slurp(file);
    auto rec = [&](long n) { return bytes.substr(std::size_t(n - 1) * 80, 80); };
    std::vector<StageLines> out;
    if (bytes.size() < 80)
        return out;
    const std::vector<long> start = ints(rec(1));
    for (long t : start) {
        if (t <= 1 || std::size_t(t) * 80 > bytes.size())
            break;
        StageLines s;
        const std::vector<long> head = ints(rec(t));
        s.stage = int(head.at(0)), s.n = int(head.at(1)), s.a = int(head.at(2)), s.l = int(head.at(3));
        const std::vector<float> ex = reals(rec(t + 1));
        s.zaus1 = ex.at(0), s.zaus2 = ex.at(1);
        long r = t + 2;
        for (int i = 0; i < s.n; ++i) {
            const std::vector<float> a = reals(rec(r++)), b = reals(rec(r++));
            s.z.push_back(a.at(0)), s.p.push_back(a.at(1)), s.pn.push_back(a.at(2));
            s.w.push_back(b.at(0)), s.m.push_back(b.at(1)), s.q.push_back(b.at(2)), s.nf.push_back(b.at(3));
        }
        for (int i = 0; i < s.n; ++i)
            s.flags.push_back(int(ints(rec(r++)).at(0)));
        for (int i = 0; i < s.a; ++i)
            s.active.push_back(int(ints(rec(r++)).at(0)));
        for (int i = 0; i < s.l; ++i) {
            const std::vector<float> v = reals(rec(r++));
            s.force.push_back(v.at(0)), s.level.push_back(v.at(1));
        }
        out.push_back(s);
    }
    return out;
}

} // namespace e2e
