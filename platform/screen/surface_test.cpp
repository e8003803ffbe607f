// The pixel surface: fonts for every screen class, texts, boxes and lines read back as cells with
// their colours, image get and put, and the PNG output.
#include "platform/screen/surface.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

using plat::CellGrid;
using plat::Surface;

// Class 0 screen: 640 x 350, cells of 8 x 14.
struct Class0 : Surface {
    Class0() : Surface(640, 350) { set_cell_size(8, 14); }
};

void text_at(Surface &s, const CellGrid &g, int col, int row, std::string_view t) {
    s.text(g.column_x(col), g.row_y(row), t);
}

TEST(Surface, FontsCoverTheGermanAndGraphicCharactersAtEverySize) {
    // Ä Ö Ü ä ö ü ß « » ─ │ ┌ ° ² ³ ± µ in code page 850
    const unsigned char needed[] = {0x8E, 0x99, 0x9A, 0x84, 0x94, 0x81, 0xE1, 0xAE, 0xAF, 0xC4,
                                    0xB3, 0xDA, 0xF8, 0xFD, 0xFC, 0xF1, 0xE6, 'A',  '0'};
    for (const plat::BitmapFont *f : plat::builtin_fonts())
        for (unsigned char c : needed) {
            bool any = false;
            for (int r = 0; r < f->height; ++r)
                for (int x = 0; x < f->width; ++x)
                    any = any || f->ink(c, x, r);
            EXPECT_TRUE(any) << f->name << " lacks code " << int(c);
        }
}

// The text font leaves 6 rows of the cell free for the edge lines; line graphics take the whole cell.
TEST(Surface, FontsFitTheCellOfEachScreenClass) {
    // clang-format off
    struct Row { int cw, ch, fw, fh, gw, gh; } rows[] = {
        {.cw =  8, .ch = 14, .fw =  5, .fh =  8, .gw =  8, .gh = 14}, // class 0, 640 x 350
        {.cw =  8, .ch = 19, .fw =  6, .fh = 12, .gw =  8, .gh = 16}, // class 1, 640 x 475
        {.cw = 10, .ch = 24, .fw = 10, .fh = 18, .gw = 10, .gh = 20}, // class 2, 800 x 600
        {.cw = 12, .ch = 30, .fw = 12, .fh = 24, .gw = 12, .gh = 24}, // class 3, 960 x 750
        {.cw = 16, .ch = 27, .fw = 10, .fh = 20, .gw = 12, .gh = 24},
        {.cw =  4, .ch =  4, .fw =  5, .fh =  8, .gw =  5, .gh =  8}, // nothing fits: the smallest
    };
    // clang-format on
    for (auto r : rows) {
        const auto &f = plat::font_for_cell(r.cw, r.ch);
        EXPECT_EQ(f.width, r.fw) << r.cw << "x" << r.ch;
        EXPECT_EQ(f.height, r.fh) << r.cw << "x" << r.ch;
        const auto &g = plat::graphics_font_for_cell(r.cw, r.ch);
        EXPECT_EQ(g.width, r.gw) << r.cw << "x" << r.ch;
        EXPECT_EQ(g.height, r.gh) << r.cw << "x" << r.ch;
    }
}

// A vertical line of box-drawing characters in rows on top of each other has no gap in any cell size,
// whether or not the font is as high as the cell (800 x 600 has 24-pixel rows for 20-pixel glyphs).
TEST(Surface, VerticalBoxStrokesJoinAcrossRows) {
    for (auto [w, h] : {std::pair{640, 350}, {640, 475}, {800, 600}, {960, 750}}) {
        Surface s(w, h);
        const CellGrid g{0, 0, w, h};
        s.set_cell_size(w / 80, h / 25);
        s.set_colour(0);
        s.fill_rect(0, 0, w - 1, h - 1);
        s.set_colour(15);
        const char *column[] = {"\xDA", "\xB3", "\xC3", "\xC5", "\xB3", "\xC0"}; // ┌ │ ├ ┼ │ └
        for (int r = 0; r < 6; ++r)
            text_at(s, g, 5, 3 + r, column[r]);
        // The stroke's column: the ink column of │ in the middle of row 4.
        int x = -1;
        for (int px = g.column_x(5); px < g.column_x(6) && x < 0; ++px)
            if (s.pixel(px, (g.row_y(4) + g.row_y(5)) / 2) == 15)
                x = px;
        ASSERT_GE(x, 0) << w << "x" << h;
        // From the middle of the first row (┌ starts there) to the middle of the last (└ ends there).
        for (int y = (g.row_y(3) + g.row_y(4)) / 2 + 1; y < (g.row_y(8) + g.row_y(9)) / 2; ++y)
            EXPECT_EQ(s.pixel(x, y), 15) << w << "x" << h << " gap at y " << y;
    }
}

TEST(Surface, TextBoxesAndLinesReadBackAsCellsWithColours) {
    Class0 s;
    CellGrid g; // 640 x 350 from (0, 0)
    s.set_colour(1);
    s.fill_rect(0, 0, 639, 349); // dark blue screen
    s.set_colour(7);
    s.fill_rect(g.column_x(10), g.row_y(3), g.column_x(20) - 1, g.row_y(4) - 1); // grey box, cols 10-19
    s.set_colour(0);
    text_at(s, g, 11, 3, "Tr\x84ger");
    s.set_colour(14);
    text_at(s, g, 1, 1, "\xAE Ma\xE1 3\xFD \xAF"); // « Maß 3² »
    text_at(s, g, 5, 25, std::string_view("Ende\0danach", 11));
    const auto d = plat::dump_cells(s, g);
    ASSERT_EQ(d.lines.size(), 25u);
    ASSERT_EQ(d.lines[0].size(), 80u);
    EXPECT_EQ(d.lines[0].substr(0, 10), "\xAE Ma\xE1 3\xFD \xAF");
    EXPECT_EQ(d.utf8_lines()[0].substr(0, 14), "« Maß 3² »");
    EXPECT_EQ(d.lines[2].substr(8, 12), "  Tr\x84ger    ");
    EXPECT_EQ(d.lines[24].substr(0, 12), "    Ende    "); // stops at the NUL
    // Ink and background per cell.
    EXPECT_EQ(d.fg[2].substr(8, 12), "..000000....");
    EXPECT_EQ(d.bg[2].substr(8, 12), "177777777771");
    EXPECT_EQ(d.fg[0][0], 'E');
    EXPECT_EQ(d.bg[0][0], '1');
    EXPECT_EQ(d.fg[0][1], '.'); // a blank has no ink
    // A line drawn over a text removes the text from the cells it crosses.
    s.set_colour(15);
    s.move_to(g.column_x(12), g.row_y(3));
    s.line_to(g.column_x(12), g.row_y(4) - 1);
    s.move_to(g.column_x(11), g.row_y(3) + 6);
    s.line_to(g.column_x(13) - 1, g.row_y(3) + 6);
    const auto after = plat::dump_cells(s, g);
    EXPECT_EQ(after.lines[2].substr(10, 2), "Tr"); // most pixels still carry the glyph tag
    EXPECT_EQ(s.glyph(g.column_x(12), g.row_y(3) + 2), 0);
}

TEST(Surface, TextIsTransparentAndAdvancesOneCell) {
    Surface s(100, 40);
    s.set_cell_size(10, 24); // font 10 x 18
    s.set_colour(4);
    s.fill_rect(0, 0, 99, 39);
    s.set_colour(15);
    s.text(3, 2, "II");
    int ink_first = 0, ink_second = 0, other = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            int p = s.pixel(x, y);
            if (p == 15)
                (x < 13 ? ink_first : ink_second)++;
            else if (p != 4)
                ++other;
        }
    EXPECT_GT(ink_first, 0);
    EXPECT_EQ(ink_first, ink_second); // the same glyph, shifted by exactly one cell width
    EXPECT_EQ(other, 0);
    EXPECT_EQ(s.glyph(3, 2) & 0xFF, 'I');
    EXPECT_EQ(s.glyph(22, 19) & 0xFF, 'I');
    EXPECT_EQ(s.glyph(23, 2), 0);
    EXPECT_EQ(s.glyph(3, 20), 0); // below the 18 rows of the glyph
}

TEST(Surface, LineStylesAndClipping) {
    struct Row {
        std::uint16_t style;
        const char *pattern; // first 20 pixels of a horizontal line from x = 0
    } rows[] = {
        {0xFFFF, "####################"}, {0xCCCC, "##..##..##..##..##.."}, {0xFF00, "########........####"},
        {0xFFF0, "############....####"}, {0xC7F8, "##...########...##.."},
    };
    for (auto r : rows) {
        Surface s(40, 4);
        s.set_colour(9);
        const auto prev = s.set_line_style(r.style);
        EXPECT_EQ(prev, 0xFFFF);
        s.move_to(0, 1);
        s.line_to(19, 1);
        std::string got;
        for (int x = 0; x < 20; ++x)
            got.push_back(s.pixel(x, 1) == 9 ? '#' : '.');
        EXPECT_EQ(got, r.pattern) << std::hex << r.style;
    }
    // Inclusive end points, any direction, and pixels outside are dropped.
    Surface s(10, 10);
    s.set_colour(12);
    s.move_to(-5, -5);
    s.line_to(14, 14);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s.pixel(i, i), 12);
    s.set_colour(2);
    s.move_to(9, 0);
    s.line_to(0, 0);
    EXPECT_EQ(s.pixel(0, 0), 2);
    EXPECT_EQ(s.pixel(9, 0), 2);
    s.fill_rect(20, 20, -3, 8); // reversed corners, clipped
    EXPECT_EQ(s.pixel(0, 9), 2);
    EXPECT_EQ(s.pixel(9, 9), 2);
    EXPECT_EQ(s.pixel(0, 7), 0);
}

TEST(Surface, SolidRowsCoverTheirPixelsOnlyWhateverTheDirection) {
    struct Row {
        int x1, x2, y;
    } rows[] = {{3, 30, 5}, {30, 3, 6},  {-8, 12, 0}, {35, 20, 13}, {-5, 60, 7},
                {7, 7, 2},  {-9, -1, 4}, {40, 50, 4}, {0, 39, -1},  {0, 39, 14}};
    for (const Row &r : rows) {
        Surface s(40, 14), ref(40, 14);
        for (Surface *t : {&s, &ref}) {
            t->set_colour(7);
            t->text(0, 0, "Auflagerkraft und Moment");
            t->text(0, 4, "Feldlaenge");
            t->set_colour(11);
        }
        s.move_to(r.x1, r.y);
        s.line_to(r.x2, r.y);
        for (int x = std::min(r.x1, r.x2); x <= std::max(r.x1, r.x2); ++x)
            ref.set_pixel(x, r.y);
        const plat::Image got = s.planes(), want = ref.planes();
        EXPECT_EQ(got.colours, want.colours) << r.x1 << ".." << r.x2 << " at " << r.y;
        EXPECT_EQ(got.glyphs, want.glyphs) << r.x1 << ".." << r.x2 << " at " << r.y;
        s.line_to(r.x2, r.y + 1); // goes on from the row's end
        EXPECT_EQ(s.pixel(r.x2, r.y + 1) == 11, r.x2 >= 0 && r.x2 < 40 && r.y + 1 >= 0 && r.y + 1 < 14)
            << r.x1 << ".." << r.x2 << " at " << r.y;
    }
}

TEST(Surface, SavedAreaRestoresPixelsAndCells) {
    Class0 s;
    CellGrid g;
    s.set_colour(7);
    s.fill_rect(0, 0, 639, 349);
    s.set_colour(0);
    text_at(s, g, 1, 5, "Feldl\x84nge  5.25 m");
    const auto before = plat::dump_cells(s, g);
    const int x1 = g.column_x(1), y1 = g.row_y(4), x2 = g.column_x(31) - 1, y2 = g.row_y(8) - 1;
    EXPECT_EQ(s.image_size(x1, y1, x2, y2), 8u + 240u * 56u * 3u);
    const auto saved = s.get_image(x1, y1, x2, y2);
    // A panel over it.
    s.set_colour(1);
    s.fill_rect(x1 + 4, y1 + 4, x2 - 4, y2 - 4);
    s.set_colour(15);
    text_at(s, g, 3, 6, "Meldung");
    EXPECT_NE(plat::dump_cells(s, g).lines, before.lines);
    s.put_image(x1, y1, saved);
    const auto restored = plat::dump_cells(s, g);
    EXPECT_EQ(restored.lines, before.lines);
    EXPECT_EQ(restored.fg, before.fg);
    EXPECT_EQ(restored.bg, before.bg);
    EXPECT_EQ(s.snapshot(), [&] {
        Class0 t;
        t.set_colour(7);
        t.fill_rect(0, 0, 639, 349);
        t.set_colour(0);
        text_at(t, g, 1, 5, "Feldl\x84nge  5.25 m");
        return t.snapshot();
    }());
}

// Boxes and lines take the text off the pixels they cover, whether a text or a restored image
// laid it there.
TEST(Surface, BoxesAndLinesClearGlyphsOfTextAndImages) {
    Surface src(40, 14);
    src.text(0, 0, "Moment");
    const plat::Image saved = src.get_image(0, 0, 39, 13);
    for (const bool from_image : {false, true}) {
        SCOPED_TRACE(from_image ? "image" : "text");
        Surface s(40, 14);
        if (from_image)
            s.put_image(0, 0, saved);
        else
            s.text(0, 0, "Moment");
        for (const int x : {2, 10, 20, 26})
            ASSERT_NE(s.glyph(x, 5), 0);
        s.fill_rect(0, 0, 7, 13); // a box over "M"
        s.move_to(8, 5);          // a row through "o"
        s.line_to(15, 5);
        s.move_to(20, 0); // a column through "m"
        s.line_to(20, 13);
        EXPECT_EQ(s.glyph(2, 5), 0);
        EXPECT_EQ(s.glyph(10, 5), 0);
        EXPECT_EQ(s.glyph(20, 5), 0);
        EXPECT_NE(s.glyph(26, 5), 0); // "e" stays
    }
}

TEST(Surface, NewSizeStartsBlankInBothPlanes) {
    Class0 s;
    CellGrid g;
    s.set_colour(14);
    s.fill_rect(0, 0, 639, 349);
    text_at(s, g, 1, 1, "Auflager");
    for (const auto &[w, h] : {std::pair{640, 350}, std::pair{800, 600}, std::pair{320, 200}}) {
        s.resize(w, h);
        const plat::Image all = s.planes();
        ASSERT_EQ(all.colours.size(), static_cast<std::size_t>(w) * h);
        EXPECT_EQ(std::count(all.colours.begin(), all.colours.end(), 0), w * h) << w << "x" << h;
        EXPECT_EQ(std::count(all.glyphs.begin(), all.glyphs.end(), 0), w * h) << w << "x" << h;
        s.fill_rect(0, 0, w - 1, h - 1); // drawn again before the next size
        text_at(s, g, 2, 2, "Feld");
    }
}
TEST(Surface, PutImageCombinesColoursAndClips) {
    Surface s(4, 1);
    s.set_colour(0b1100);
    s.fill_rect(0, 0, 3, 0);
    plat::Image img{2, 1, {0b1010, 0b0110}, {0, 0}};
    struct Row {
        plat::PutMode mode;
        int first, second;
    } rows[] = {{plat::PutMode::Copy, 0b1010, 0b0110},
                {plat::PutMode::And, 0b1000, 0b0100},
                {plat::PutMode::Or, 0b1110, 0b1110},
                {plat::PutMode::Xor, 0b0110, 0b1010}};
    for (auto r : rows) {
        s.set_colour(0b1100);
        s.fill_rect(0, 0, 3, 0);
        s.put_image(3, 0, img, r.mode); // second pixel lands outside
        s.put_image(0, 0, img, r.mode);
        EXPECT_EQ(s.pixel(0, 0), r.first);
        EXPECT_EQ(s.pixel(1, 0), r.second);
        EXPECT_EQ(s.pixel(3, 0), r.first);
    }
}

// A text cut by every edge of the surface leaves the pixels and glyph tags a plain walk over
// each cell's pixels gives: letters in the text font, line graphics stretched over the cell.
TEST(Surface, TextCutByTheEdgesMatchesAPixelByPixelWalk) {
    const std::string text = "Ab\xC4\xB3g";
    struct Row {
        int cell_w, cell_h, x, y;
    } rows[] = {{8, 14, 0, 0},     {8, 14, -13, -5}, {8, 14, 30, 20}, {10, 24, -3, 9},
                {10, 24, 17, -20}, {12, 24, 41, 3},  {6, 8, 50, 30}};
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.cell_w) + "x" + std::to_string(r.cell_h) + " at " +
                     std::to_string(r.x) + "," + std::to_string(r.y));
        Surface s(64, 36);
        s.set_cell_size(r.cell_w, r.cell_h);
        s.set_colour(2);
        s.fill_rect(0, 0, 63, 35);
        s.set_colour(14);
        s.text(r.x, r.y, text);

        std::vector<int> colour(64 * 36, 2);
        std::vector<std::uint16_t> tag(64 * 36, 0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            const bool graphic = c >= 176 && c <= 223;
            const plat::BitmapFont &f = graphic ? plat::graphics_font_for_cell(r.cell_w, r.cell_h)
                                                : plat::font_for_cell(r.cell_w, r.cell_h);
            const int high = graphic ? r.cell_h : f.height, pad = std::max(0, (r.cell_w - f.width) / 2);
            for (int row = 0; row < high; ++row)
                for (int col = 0; col < r.cell_w; ++col) {
                    const int px = r.x + static_cast<int>(i) * r.cell_w + col, py = r.y + row;
                    if (px < 0 || px >= 64 || py < 0 || py >= 36)
                        continue;
                    const int gc = col - pad, gr = graphic ? row * f.height / high : row;
                    const bool ink = gc >= 0 && gc < f.width && f.ink(c, gc, gr);
                    tag[py * 64 + px] =
                        static_cast<std::uint16_t>(c | plat::kGlyphTagged | (ink ? plat::kGlyphInk : 0));
                    if (ink)
                        colour[py * 64 + px] = 14;
                }
        }
        int wrong = 0;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 64; ++x)
                wrong += s.pixel(x, y) != colour[y * 64 + x] || s.glyph(x, y) != tag[y * 64 + x];
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Surface, PrimitivesFarBeyondTheEdgesStayInside) {
    constexpr int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
    Surface s(16, 8);
    s.set_colour(5);
    // Texts, lines, boxes and images at the ends of the coordinate range draw nothing and do not fail.
    s.text(big - 3, 0, "ABCDEFGH");
    s.text(small, small, "ABC");
    s.text(-8 * 79, 0, std::string(80, ' ')); // only the last character reaches the surface
    EXPECT_NE(s.glyph(0, 0), 0);
    s.move_to(0, 0);
    s.line_to(big, big); // the walk ends where it leaves the surface
    EXPECT_EQ(s.pixel(7, 7), 5);
    s.move_to(3, 0);
    s.line_to(small, 0);
    EXPECT_EQ(s.pixel(0, 0), 5);
    s.move_to(big, 3);
    s.line_to(big - 10, 3);
    s.fill_rect(small, small, big, small + 1);
    s.fill_rect(5, 5, 5, 5); // a box of one pixel
    EXPECT_EQ(s.pixel(5, 5), 5);
    EXPECT_EQ(s.pixel(4, 5), 0);
    EXPECT_EQ(s.image_size(small, 0, big, 0), 8u + (std::size_t{1} << 32) * 3u);
    EXPECT_THROW(s.get_image(small, 0, big, 0), std::length_error);
    const auto edge = s.get_image(-2, -2, 1, 1); // partly outside: the outside part is colour 0
    ASSERT_EQ(edge.width, 4);
    ASSERT_EQ(edge.height, 4);
    EXPECT_EQ(edge.colours[0], 0);
    const auto one = s.get_image(5, 5, 5, 5);
    ASSERT_EQ(one.colours.size(), 1u);
    EXPECT_EQ(one.colours[0], 5);
    s.put_image(big - 1, big - 1, one);
    s.put_image(small, small, one);
    s.put_image(15, 7, one);
    EXPECT_EQ(s.pixel(15, 7), 5);
    // An image whose planes do not match its size and an empty one change nothing.
    s.set_colour(0);
    s.fill_rect(0, 0, 3, 3);
    s.put_image(0, 0, plat::Image{4, 4, {1}, {0}});
    s.put_image(0, 0, plat::Image{3, 1, {1, 1, 1}, {}}, plat::PutMode::Copy);
    s.put_image(0, 0, plat::Image{-3, 2, {}, {}});
    s.put_image(0, 0, plat::Image{});
    EXPECT_EQ(s.pixel(1, 0), 0);
    // Xor does not need the glyph plane.
    s.put_image(1, 0, plat::Image{1, 1, {3}, {}}, plat::PutMode::Xor);
    EXPECT_EQ(s.pixel(1, 0), 3);
}

TEST(Surface, SelectFontByDescription) {
    Surface s;
    EXPECT_EQ(s.select_font("t'Terminal'h8w8b"), 1);
    EXPECT_TRUE(s.oem_font());
    EXPECT_EQ(s.select_font("t'Courier New'h18w10"), 1);
    EXPECT_FALSE(s.oem_font());
    // A non-OEM font is handed ANSI bytes: 0xC4 is "Ä" and draws the glyph of code page 850 byte 0x8E.
    s.set_colour(15);
    s.text(0, 0, "\xC4");
    EXPECT_EQ(s.glyph(0, 0) & 0xFF, 0x8E);
    EXPECT_EQ(s.select_font("Terminal"), -1);
    EXPECT_EQ(s.select_font("t''h8"), -1);
    EXPECT_FALSE(s.oem_font()); // a failed selection keeps the previous font
}

// Reads an indexed PNG back into colour indices.
std::vector<std::uint8_t> read_png(const std::string &path, int &w, int &h, std::vector<plat::Rgb> &pal) {
    std::FILE *f = std::fopen(path.c_str(), "rb");
    EXPECT_NE(f, nullptr);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_read_info(png, info);
    w = png_get_image_width(png, info);
    h = png_get_image_height(png, info);
    EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_PALETTE);
    png_colorp p;
    int n = 0;
    png_get_PLTE(png, info, &p, &n);
    for (int i = 0; i < n; ++i)
        pal.push_back({p[i].red, p[i].green, p[i].blue});
    png_set_packing(png);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(w) * h);
    std::vector<png_bytep> rows(h);
    for (int y = 0; y < h; ++y)
        rows[y] = data.data() + static_cast<std::size_t>(y) * w;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return data;
}

TEST(Surface, PngHoldsThePixelsAndThePalette) {
    Class0 s;
    CellGrid g;
    for (int c = 0; c < 16; ++c) {
        s.set_colour(c);
        s.fill_rect(c * 40, 0, c * 40 + 39, 349);
    }
    s.set_colour(15);
    text_at(s, g, 2, 2, "St\x81tzweite");
    const suite::testing::TempTree tree("surface_png");
    const auto path = (tree / "surface_test.png").string();
    std::string err;
    ASSERT_TRUE(plat::write_png(s, path, &err)) << err;
    int w = 0, h = 0;
    std::vector<plat::Rgb> pal;
    const auto data = read_png(path, w, h, pal);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 350);
    ASSERT_EQ(pal.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(pal[i], plat::colour_table()[i]);
    EXPECT_EQ(data, s.snapshot());
    // an odd width: the last pixel of a row fills half a byte
    plat::Surface odd(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            odd.set_colour(x * 3 + y);
            odd.set_pixel(x, y);
        }
    ASSERT_TRUE(plat::write_png(odd, path, &err)) << err;
    EXPECT_EQ(read_png(path, w, h, pal), odd.snapshot());
    EXPECT_EQ(w, 5);
    EXPECT_FALSE(plat::write_png(s, "/nonexistent-folder/x.png", &err));
    EXPECT_NE(err.find("/nonexistent-folder/x.png"), std::string::npos);
}

TEST(Surface, CellGridFollowsTheTextArea) {
    CellGrid g{80, 0, 640, 600};
    EXPECT_EQ(g.column_x(1), 80);
    EXPECT_EQ(g.column_x(80), 80 + 632);
    EXPECT_EQ(g.row_y(25), 576);
    CellGrid odd{0, 0, 650, 475};
    EXPECT_EQ(odd.column_x(2), 8); // 8.125 truncated
    EXPECT_EQ(odd.row_y(2), 19);
}

} // namespace
