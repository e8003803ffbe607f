// Labels of buttons, sunken fields and title lines in every screen class: no ink of a letter is lost
// under an edge line and none lies outside the face, for a label with capitals, umlauts, brackets and
// descenders. With LABEL_INK_PNG set to a folder, each class's screen goes there as a PNG for a look.
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "platform/screen/surface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace msk {
namespace {

// " Zg[ÄÖy]§ " in code page 850: a baseline, descenders, brackets and umlauts above the capitals.
const std::string kLabel = " Zg[\x8E\x99y]\xF5 ";

struct Face {
    int x1, y1, x2, y2; // inclusive
};

// Ink of the label's letters as the font holds it, wherever it is drawn.
int glyph_ink(const plat::BitmapFont &f, const std::string &text) {
    int n = 0;
    for (unsigned char c : text)
        for (int r = 0; r < f.height; ++r)
            for (int x = 0; x < f.width; ++x)
                n += f.ink(c, x, r);
    return n;
}

TEST(LabelInk, NoLetterTouchesAnEdgeLineInAnyScreenClass) {
    // The face of each drawing by its cell block (x1, y1)-(x2, y2): inside every edge line the Parts
    // of the drawing routines place (raised button: outline, light lines at x1 + 1 and y1 + 1, dark
    // lines down to x2 - 2 and y2 - 2; pressed button: two outlines; sunken field: edges at x1 - 1,
    // y1 + 1, x2 - 1 and y2 - 1).
    struct Drawing {
        const char *name;
        void (*draw)(int row, int col, const std::string &label);
        Face (*face)(int x1, int y1, int x2, int y2);
    } drawings[] = {
        {"Lmknoa",
         [](int row, int col, const std::string &l) { Lmknoa(row, col, l, static_cast<int>(l.size())); },
         [](int x1, int y1, int x2, int y2) {
             return Face{x1 + 2, y1 + 2, x2 - 3, y2 - 3};
         }},
        {"Lmknoe",
         [](int row, int col, const std::string &l) { Lmknoe(row, col, l, static_cast<int>(l.size())); },
         [](int x1, int y1, int x2, int y2) {
             return Face{x1 + 2, y1 + 2, x2 - 2, y2 - 2};
         }},
        {"Lmtief",
         [](int row, int col, const std::string &l) { Lmtief(row, col, static_cast<int>(l.size()), l); },
         [](int x1, int y1, int x2, int y2) {
             return Face{x1, y1 + 2, x2 - 2, y2 - 2};
         }},
    };
    for (int res = 0; res <= 3; ++res) {
        test::Bench b(res);
        plat::Surface &s = b.window().surface();
        s.set_colour(0);
        s.fill_rect(0, 0, s.width() - 1, s.height() - 1);
        int row = 4;
        for (const Drawing &d : drawings) {
            const int col = 20;
            d.draw(row, col, kLabel);
            int x1, x2, y1, y2;
            Lmxypi(col, static_cast<int>(kLabel.size()), x1, x2, row, y1, y2);
            const Face f = d.face(x1, y1, x2, y2);
            int ink = 0, outside = 0;
            for (int y = y1 - 2; y <= y2 + 2; ++y)
                for (int x = x1 - 2; x <= x2 + 2; ++x) {
                    if (!(s.glyph(x, y) & plat::kGlyphInk))
                        continue;
                    ++ink;
                    outside += x < f.x1 || x > f.x2 || y < f.y1 || y > f.y2;
                }
            const std::string where = std::string(d.name) + " in class " + std::to_string(res);
            EXPECT_EQ(ink, glyph_ink(s.font(), kLabel)) << where << ": letter ink drawn over";
            EXPECT_EQ(outside, 0) << where << ": ink outside the face";
            row += 3;
        }
        // A title line: its panel is moved up by half a row after the text, so only the letters' ink
        // is counted, all of it in the panel block before the move or after it.
        Lmtueb(row + 1, 20, static_cast<int>(kLabel.size()), kLabel);
        int x1, x2, y1, y2;
        Lmxypi(20, static_cast<int>(kLabel.size()) + 2, x1, x2, row + 1, y1, y2);
        int ink = 0;
        for (int y = y1 - s.cell_height(); y <= y2 + 2; ++y)
            for (int x = x1 - 2; x <= x2 + 2; ++x)
                ink += (s.glyph(x, y) & plat::kGlyphInk) != 0;
        EXPECT_EQ(ink, glyph_ink(s.font(), kLabel)) << "Lmtueb in class " << res << ": letter ink drawn over";
        if (const char *dir = std::getenv("LABEL_INK_PNG"))
            plat::write_png(s, std::string(dir) + "/label_ink_class" + std::to_string(res) + ".png");
    }
}

} // namespace
} // namespace msk
