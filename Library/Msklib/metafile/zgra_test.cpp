// Tests of the stroke font: the exact framed byte image, the two readers (the framed records of the
// screen mode and the word stream of the viewer) agreeing with the compiled glyphs, the glyphs the
// pictures need, and the refusals of the compiler.
#include "Library/Msklib/blocks.h"
#include "Library/Msklib/metafile/zgra.h"
#include "Library/Msklib/testing/metafile_testing.h"

#include "incl/ogracom.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/file_testing.h"

using namespace msk;
using namespace plat::literals;

namespace {

class ZgraFont : public msk::test::MetafileTree {
protected:
    StrokeFont compiled() {
        StrokeFont f;
        std::string error;
        EXPECT_TRUE(compile_glyphs(slurp(GLYPH_SOURCE), f, error)) << error;
        return f;
    }
};

bool same(const StrokeFont &a, const StrokeFont &b) {
    return std::equal(a.first.begin(), a.first.end(), b.first.begin()) &&
           std::equal(a.last.begin(), a.last.end(), b.last.begin()) &&
           std::equal(a.strokes.begin(), a.strokes.end(), b.strokes.begin());
}

} // namespace

TEST_F(ZgraFont, ExactByteImage) {
    const std::string bytes = zgra_bytes(compiled());
    EXPECT_EQ(bytes, slurp(ZGRA_DAT_PATH)); // the generator writes the same
    ASSERT_EQ(bytes.size(), 3578u);
    // 0x4B, records of 510, 510 and 2500 bytes in blocks of 128 between equal control bytes, 0x82
    std::size_t pos = 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    EXPECT_EQ(byte(pos++), 0x4B);
    for (std::size_t len : {510u, 510u, 2500u}) {
        for (std::size_t left = len; left > 0;) {
            const std::size_t n = std::min<std::size_t>(left, 128);
            const unsigned char control = left > 128 ? 0x81 : static_cast<unsigned char>(n);
            EXPECT_EQ(byte(pos), control) << pos;
            EXPECT_EQ(byte(pos + n + 1), control) << pos + n + 1;
            pos += n + 2;
            left -= n;
        }
    }
    EXPECT_EQ(byte(pos++), 0x82);
    EXPECT_EQ(pos, bytes.size());
}

TEST_F(ZgraFont, BothReadersGiveTheCompiledTables) {
    const StrokeFont f = compiled();
    ASSERT_TRUE(Oinioli()); // ZGRA.DAT of the current folder, framed records
    EXPECT_TRUE(same(ogracom.font, f));
    StrokeFont w;
    ASSERT_TRUE(read_zgra_words(slurp(ZGRA_DAT_PATH), w)); // the viewer's word stream
    EXPECT_TRUE(same(w, f));
    // a file cut inside the stroke record still gives both tables and the strokes before the cut
    const std::string all = slurp(ZGRA_DAT_PATH);
    ASSERT_TRUE(read_zgra_words(all.substr(0, 1200), w));
    EXPECT_TRUE(std::equal(w.first.begin(), w.first.end(), f.first.begin()));
    EXPECT_EQ(w.strokes(1), f.strokes(1));
    EXPECT_FALSE(read_zgra_words(all.substr(0, 700), w)); // second record short
    // the font read once serves the run: the file is not read again for the next picture
    spit(work() / "ZGRA.DAT", all.substr(0, 700));
    ASSERT_TRUE(Oinioli());
    EXPECT_TRUE(same(ogracom.font, f));
    // a run that starts on a damaged file: the screen-mode reader refuses it and leaves the font
    // empty, with a message
    reset_msklib_state();
    EXPECT_FALSE(Oinioli());
    EXPECT_EQ(ogracom.font.first(static_cast<unsigned char>('A')), 0);
    EXPECT_FALSE(Oinioli());
    EXPECT_EQ(boxes_->boxes.size(), 1u); // said once, not for every picture
}

TEST_F(ZgraFont, GlyphsAndStrokeWords) {
    const StrokeFont f = compiled();
    std::string needed;
    for (int c = 32; c < 127; ++c)
        needed += static_cast<char>(c);
    needed += "ÄÖÜäöüß°²³±µØ«»"_cp850;
    for (unsigned char c : needed)
        EXPECT_GE(f.first(c), 1) << "code " << int(c);
    // "L" is the polyline 20,60 20,0 60,0: w = flag * 10000 + (x + 39) * 100 + (y + 29); its last
    // point lies at the advance 60, so no further word follows
    const unsigned char l = 'L';
    ASSERT_EQ(f.last(l) - f.first(l), 2);
    EXPECT_EQ(f.strokes(f.first(l)), 0 + (20 + 39) * 100 + (60 + 29));
    EXPECT_EQ(f.strokes(f.first(l) + 1), 10000 + (20 + 39) * 100 + (0 + 29));
    EXPECT_EQ(f.strokes(f.last(l)), 10000 + (60 + 39) * 100 + (0 + 29));
    // the blank is one move to its advance
    EXPECT_EQ(f.first(32), f.last(32));
    EXPECT_EQ(f.strokes(f.first(32)), (60 + 39) * 100 + 29);
}

TEST(ZgraSource, RefusedLines) {
    struct Row {
        std::string source;
        const char *why;
    };
    std::string big;
    for (int c = 33; c < 127; ++c) {
        big += c == '%' ? std::string("U+0025") : std::string(1, static_cast<char>(c));
        big += " 60";
        for (int k = 0; k < 13; ++k)
            big += " 20,0";
        big += "\n";
    }
    // clang-format off
    const Row rows[] = {
        {.source = "A 60 20,0 40,99\n", .why = "Punkt"},
        {.source = "A 60 20,0\nA 60 20,0\n", .why = "doppelt"},
        {.source = "\xd0\x96 60 20,0\n", .why = "Codepage"}, // a Cyrillic letter has no code page 850 byte
        {.source = "A x\n", .why = "Vorschub"},
        {.source = "U+zz 60 20,0\n", .why = "Codepage"},
        {.source = big, .why = "1250"},
    };
    // clang-format on
    for (const Row &r : rows) {
        StrokeFont f;
        std::string error;
        EXPECT_FALSE(compile_glyphs(r.source, f, error)) << r.why;
        EXPECT_NE(error.find(r.why), std::string::npos) << error;
    }
}
