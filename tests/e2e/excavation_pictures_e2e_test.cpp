// The pictures of the excavation chain as an installation makes them: each sample of data/tovu
// with the demo's print switches and the envelope over the stages, run through tovuein, tovu and
// tovu5. In every picture file no two texts share room and no text is crossed by a drawn line; the
// room of a text is what its strokes cover in the stroke font at the size its record sets. Each
// stage picture names its stage, and the diagrams name the units of their values.
#include "Library/Msklib/metafile/zgra.h"
#include "korlib5w/graphics.h"
#include "tests/e2e/installed_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Box {
    float x1, y1, x2, y2;
};
struct Line {
    float x1, y1, x2, y2;
    bool dashed; // a leader from the zero line to a value is dashed
};
struct Label {
    std::string text;
    Box ink;
};
struct Picture {
    std::vector<Label> labels;
    std::vector<Line> lines;
};

bool overlap(const Box &a, const Box &b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

Box grown(const Box &b, float dx, float dy) {
    return {b.x1 - dx, b.y1 - dy, b.x2 + dx, b.y2 + dy};
}

// Whether the segment has a piece inside the box.
bool crosses(const Line &l, const Box &b) {
    kor::Segment c{l.x1, l.y1, l.x2, l.y2};
    return kor::clip_segment(c, b.x1, b.x2, b.y1, b.y2) && (c.x1 != c.x2 || c.y1 != c.y2);
}

// The picture's texts and strokes from its records: a code line and its numbers; a text (8) has
// its length line and its characters. A text's box is what its strokes cover: font units times a
// sixtieth of the character size (record 9) as the viewer scales it for the picture (record 1).
Picture read_picture(const std::string &file, const msk::StrokeFont &font) {
    const std::vector<std::string> l = suite::testing::lines_of(file);
    Picture p;
    float x = 0, y = 0, cw = 1, ch = 1, angle = 0, scale = 1;
    bool dashed = false;
    for (std::size_t i = 2; i + 1 < l.size();) {
        const int code = std::stoi(l[i]);
        std::istringstream args(l[i + 1]);
        float a = 0, b = 0, c = 0;
        args >> a >> b >> c;
        i += 2;
        switch (code) {
        case 4:
            x = a, y = b;
            break;
        case 7:
            x += a, y += b;
            break;
        case 5:
        case 6: {
            const float nx = code == 5 ? x + a : a, ny = code == 5 ? y + b : b;
            p.lines.push_back({x, y, nx, ny, dashed});
            x = nx, y = ny;
            break;
        }
        case 14:
            dashed = a != 1;
            break;
        case 1:
            // the picture's size over the 24 x 18 cm of the screen, rounded up to a twentieth:
            // the viewer's scale, by which it divides the character size
            scale = 0.05f * std::floor(std::max(a * 2.54f / 24, b * 2.54f / 18) / 0.05f + 1);
            break;
        case 9:
            cw = a * 2.54f / 60 / scale, ch = b * 2.54f / 60 / scale, angle = c;
            break;
        case 8: {
            const std::string text = i < l.size() ? l[i++] : "";
            Box ink{1e30f, 1e30f, -1e30f, -1e30f};
            const float ca = std::cos(angle), sa = std::sin(angle);
            msk::walk_strokes(font, text, [&](float fx, float fy, bool) {
                float dx = fx * cw, dy = fy * ch;
                msk::turn_stroke(dx, dy, ca, sa);
                ink = {std::min(ink.x1, x + dx), std::min(ink.y1, y + dy), std::max(ink.x2, x + dx),
                       std::max(ink.y2, y + dy)};
            });
            if (ink.x1 < ink.x2 || ink.y1 < ink.y2)
                p.labels.push_back(
                    {plat::cp850_to_utf8(text.substr(0, text.find_last_not_of(' ') + 1)), ink});
            break;
        }
        default:
            break;
        }
    }
    return p;
}

// The faults of one picture: texts that share room (a gap kept between them) and texts a line
// crosses (a line may touch a text's edge; a value's own leader, dashed along its height, may run
// under it).
std::vector<std::string> faults(const Picture &p, float gap, float edge) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < p.labels.size(); ++i) {
        const Label &a = p.labels[i];
        for (std::size_t j = i + 1; j < p.labels.size(); ++j)
            if (overlap(grown(a.ink, gap, 0), p.labels[j].ink))
                out.push_back("\"" + a.text + "\" und \"" + p.labels[j].text + "\" überdecken sich");
        const Box inner = grown(a.ink, -edge, -edge);
        for (const Line &l : p.lines)
            if (crosses(l, inner) && !(l.dashed && l.y1 == l.y2 && l.y1 > a.ink.y1 && l.y1 < a.ink.y2)) {
                std::ostringstream s;
                s << "Linie (" << l.x1 << " " << l.y1 << ")-(" << l.x2 << " " << l.y2 << ") durch \""
                  << a.text << "\"";
                out.push_back(s.str());
                break;
            }
    }
    return out;
}

class ExcavationPictures : public e2e::InstalledProject, public ::testing::WithParamInterface<const char *> {
protected:
    ExcavationPictures() : InstalledProject("e2e_pictures") {}
};

TEST_P(ExcavationPictures, LabelsKeepClearOfOneAnotherAndOfTheLines) {
    std::string msg;
    ASSERT_EQ(env::add_position(root_, "BAUGRUBE1", "Q.120", msg), 1) << msg;
    const fs::path input = tree_.root() / "eingabe.txt";
    // the demo's print switches; a sample whose text ends with OHNE ANHANG takes no envelope
    const std::string sample = suite::testing::slurp(fs::path(SOURCE_DIR) / "data" / "tovu" / GetParam());
    const bool envelope = sample.find("OHNE ANHANG") == std::string::npos;
    {
        std::ofstream out(input, std::ios::binary);
        out << sample;
        std::istringstream switches(
            suite::testing::slurp(fs::path(SOURCE_DIR) / "data" / "demo" / "baugrube_ausgabe.txt"));
        for (std::string line; std::getline(switches, line);)
            if (envelope || line.rfind("EH", 0) != 0)
                out << line << "\n";
    }
    ASSERT_EQ(run("tovuein", {"--rechnen", input.string(), "BAUGRUBE1"}), 0) << run_log();

    msk::StrokeFont font;
    ASSERT_TRUE(msk::read_zgra_words(suite::testing::slurp(fs::path(PROGRAMS_DIR) / "ZGRA.DAT"), font));
    int pictures = 0;
    std::vector<std::string> captions;
    for (int k = 101; k <= 199; ++k) {
        const fs::path file = project() / ("dat0001." + std::to_string(k));
        if (!fs::exists(file))
            break;
        ++pictures;
        const Picture p = read_picture(suite::testing::slurp(file), font);
        // the character size of the texts: 0.9 by 1.3 of the picture's size factor
        const float gap = p.labels.empty() ? 0 : (p.labels[0].ink.y2 - p.labels[0].ink.y1) / 6;
        for (const std::string &f : faults(p, gap, gap / 2))
            ADD_FAILURE() << file.filename().string() << ": " << f;
        for (const Label &l : p.labels)
            captions.push_back(l.text);
    }
    EXPECT_GE(pictures, 5);
    // every stage picture names its stage; each diagram of values names their unit
    const auto named = [&](const std::regex &r) {
        return std::count_if(captions.begin(), captions.end(),
                             [&](const std::string &c) { return std::regex_search(c, r); });
    };
    EXPECT_EQ(named(std::regex("^Schnitt Bauphase$")), 0);
    EXPECT_GE(named(std::regex("^Schnitt Bauphase +[0-9]+ \\[m\\]$")), 1);
    EXPECT_EQ(named(std::regex("^Tiefe Gleitfuge")),
              named(std::regex("^Tiefe Gleitfuge \\[m\\], Bauphase +[0-9]+$")));
    for (const char *caption : {"Erddruck", "Erdwiderstand", "Druck", "Biegelinie", "Moment", "Querkraft",
                                "Momenten-Umhüllende", "Querkraft-Umhüllende"}) {
        const std::string c = caption;
        EXPECT_EQ(named(std::regex("^" + c + "$")), 0) << c << " ohne Einheit";
    }
    EXPECT_GE(named(std::regex("^Erddruck \\[kN/m2\\], Bauphase +[0-9]+$")), 1);
    EXPECT_GE(named(std::regex("^Biegelinie \\[mm\\], Bauphase +[0-9]+$")), 1);
    if (envelope) {
        EXPECT_EQ(named(std::regex("^Momenten-Umhüllende \\[kNm(/m)?\\]$")), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, ExcavationPictures,
                         ::testing::Values("spundwand_verankert.txt", "bohrpfahlwand_steife.txt",
                                           "traegerbohlwand_berme.txt"),
                         [](const auto &info) {
                             std::string n = info.param;
                             return n.substr(0, n.find('_'));
                         });

} // namespace
