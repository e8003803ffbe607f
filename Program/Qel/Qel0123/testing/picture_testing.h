// Helpers of the picture tests of the shared beam modules: a project tree with the picture settings
// of a 640 x 350 window, and the records of a written metafile with their numbers and texts.
#pragma once

#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/testing/shell_testing.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace qel::test {

// A line of a written picture on the sheet, with the pen and line type it was drawn with.
struct Stroke {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int pen = 1, type = 1;
};

// A text of a written picture with the sheet point it starts at.
struct Label {
    std::string text;
    float x = 0, y = 0;
};

struct PictureRecord {
    int code = 0;
    std::vector<float> v; // the numbers of its argument line
    std::string text;     // record 8 only, trimmed
};

class PictureTree : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        reset_blocks();
        std::vector<std::string> l(35, "0 ");
        l[0] = "1 ";
        l[1] = "24.0 18.0 ";
        l[2] = "0 349 639 0 ";
        l[3] = "   0.729 ";
        l[4] = "1 25 80 1 25 80 ";
        l[13] = "1 1 0 0 0 0 ";
        std::string s;
        for (const auto &x : l)
            s += x + "\r\n";
        spit(work() / "bconf", s);
    }
    std::vector<PictureRecord> picture(const std::string &file) {
        // QEL_KEEP_PICTURES names a folder that keeps a copy of every picture read, to be played
        // with mtf2png and looked at.
        if (const char *keep = std::getenv("QEL_KEEP_PICTURES"); keep != nullptr && *keep != '\0') {
            const std::string name =
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + file;
            spit(std::filesystem::path(keep) / name, slurp(work() / file));
        }
        std::istringstream in(slurp(work() / file));
        std::vector<std::string> l;
        for (std::string s; std::getline(in, s);) {
            if (!s.empty() && s.back() == '\r')
                s.pop_back();
            l.push_back(s);
        }
        std::vector<PictureRecord> out;
        for (std::size_t i = 2; i + 1 < l.size();) {
            PictureRecord r{std::stoi(l[i]), {}, {}};
            std::istringstream a(l[i + 1]);
            for (float x; a >> x;)
                r.v.push_back(x);
            i += 2;
            if (r.code == 8 && i < l.size())
                r.text = std::string(plat::trim(l[i++]));
            out.push_back(r);
        }
        return out;
    }
    static bool has_text(const std::vector<PictureRecord> &r, std::string_view t) {
        return std::any_of(r.begin(), r.end(),
                           [&](const PictureRecord &x) { return x.code == 8 && x.text == t; });
    }
    // Height of a text: where the move before it went.
    static float text_y(const std::vector<PictureRecord> &r, std::string_view t) {
        float y = 0;
        for (const PictureRecord &x : r) {
            if (x.code == 4 && x.v.size() >= 2)
                y = x.v[1];
            if (x.code == 8 && x.text == t)
                return y;
        }
        return -1;
    }
};

// The lines of a picture: moves (4, 7) and draws (6, 5) followed with the pen (13) and line type
// (14) in force.
inline std::vector<Stroke> strokes(const std::vector<PictureRecord> &r) {
    std::vector<Stroke> out;
    float x = 0, y = 0;
    int pen = 1, type = 1;
    for (const PictureRecord &p : r) {
        if (p.v.empty())
            continue;
        const float a = p.v[0], b = p.v.size() > 1 ? p.v[1] : 0;
        switch (p.code) {
        case 4:
            x = a, y = b;
            break;
        case 7:
            x += a, y += b;
            break;
        case 6:
            out.push_back({x, y, a, b, pen, type}), x = a, y = b;
            break;
        case 5:
            out.push_back({x, y, x + a, y + b, pen, type}), x += a, y += b;
            break;
        case 13:
            pen = static_cast<int>(a);
            break;
        case 14:
            type = static_cast<int>(a);
            break;
        default:
            break;
        }
    }
    return out;
}

// The texts of a picture and where each starts.
inline std::vector<Label> labels(const std::vector<PictureRecord> &r) {
    std::vector<Label> out;
    float x = 0, y = 0;
    for (const PictureRecord &p : r) {
        if (p.code == 4 && p.v.size() >= 2)
            x = p.v[0], y = p.v[1];
        if (p.code == 7 && p.v.size() >= 2)
            x += p.v[0], y += p.v[1];
        if (p.code == 8)
            out.push_back({p.text, x, y});
    }
    return out;
}

inline std::vector<std::string> texts(const std::vector<PictureRecord> &r) {
    std::vector<std::string> t;
    for (const auto &x : r)
        if (x.code == 8)
            t.push_back(x.text);
    return t;
}

// A line between two world points (either direction) with the given line type, in the world window
// of the picture just written.
inline bool has_line(const std::vector<PictureRecord> &r, float x1, float y1, float x2, float y2,
                     int type = 1) {
    float a, b, c, d;
    msk::Mwtran(x1, y1, a, b);
    msk::Mwtran(x2, y2, c, d);
    auto near = [](float u, float v) { return std::fabs(u - v) < 0.05f; };
    for (const Stroke &s : strokes(r)) {
        const bool same = near(s.x1, a) && near(s.y1, b) && near(s.x2, c) && near(s.y2, d);
        const bool reverse = near(s.x1, c) && near(s.y1, d) && near(s.x2, a) && near(s.y2, b);
        if ((same || reverse) && s.type == type)
            return true;
    }
    return false;
}

inline int count_text(const std::vector<PictureRecord> &r, std::string_view t) {
    return static_cast<int>(std::count_if(
        r.begin(), r.end(), [&](const PictureRecord &x) { return x.code == 8 && x.text == t; }));
}

} // namespace qel::test
