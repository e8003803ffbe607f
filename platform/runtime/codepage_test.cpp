// Tests of the code page tables against the published byte values of code pages 850 and 1252.
#include "platform/runtime/codepage.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {
// The ansi field is an int so that -1 can mean "none": in an unsigned char it would become 0xFF,
// itself a code page 1252 byte.
struct Letter {
    const char *utf8;
    unsigned char oem; // code page 850
    int ansi;          // code page 1252, -1 when it has none
};
const Letter letters[] = {
    {"ä", 0x84, 0xE4}, {"ö", 0x94, 0xF6}, {"ü", 0x81, 0xFC}, {"Ä", 0x8E, 0xC4}, {"Ö", 0x99, 0xD6},
    {"Ü", 0x9A, 0xDC}, {"ß", 0xE1, 0xDF}, {"«", 0xAE, 0xAB}, {"»", 0xAF, 0xBB}, {"°", 0xF8, 0xB0},
    {"²", 0xFD, 0xB2}, {"³", 0xFC, 0xB3}, {"±", 0xF1, 0xB1}, {"µ", 0xE6, 0xB5}, {"é", 0x82, 0xE9},
    {"─", 0xC4, -1},   {"│", 0xB3, -1},   {"┌", 0xDA, -1},   {"┐", 0xBF, -1},   {"└", 0xC0, -1},
    {"┘", 0xD9, -1},   {"├", 0xC3, -1},   {"┤", 0xB4, -1},   {"┬", 0xC2, -1},   {"┴", 0xC1, -1},
    {"┼", 0xC5, -1},   {"═", 0xCD, -1},   {"║", 0xBA, -1},   {"╔", 0xC9, -1},   {"╗", 0xBB, -1},
    {"╚", 0xC8, -1},   {"╝", 0xBC, -1},   {"░", 0xB0, -1},   {"█", 0xDB, -1},   {"■", 0xFE, -1},
};
} // namespace

TEST(Codepage, LettersAndBoxDrawingHaveTheirBytes) {
    for (const auto &l : letters) {
        SCOPED_TRACE(l.utf8);
        // One char repeated once, so the comparisons check the length as well: a result of two
        // bytes fails even when the first is right.
        const std::string oem(1, static_cast<char>(l.oem));
        EXPECT_EQ(utf8_to_cp850(l.utf8), oem);
        EXPECT_EQ(cp850_to_utf8(oem), l.utf8);
        // Rows with -1 stop here, since the near form of a frame character does not lead back to
        // it.
        if (l.ansi >= 0) {
            const std::string ansi(1, static_cast<char>(l.ansi));
            EXPECT_EQ(utf8_to_cp1252(l.utf8), ansi);
            EXPECT_EQ(cp1252_to_utf8(ansi), l.utf8);
            EXPECT_EQ(oem_to_ansi(oem), ansi);
            EXPECT_EQ(ansi_to_oem(ansi), oem);
        }
    }
}

TEST(Codepage, EveryByteOfCodePage850SurvivesUtf8) {
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end. Byte 0 is among the 256, so the conversions must go by length and not stop at a
    // null.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = cp850_to_utf8(all);
    EXPECT_EQ(utf8_to_cp850(utf8), all);
    EXPECT_EQ(cp850_to_unicode(0x41), U'A');
    EXPECT_EQ(cp850_to_unicode(0xFF), U'\u00A0');
    // The bare lookup reports the euro sign as missing; its near form "E" comes only from the text
    // conversion.
    EXPECT_EQ(unicode_to_cp850(U'€'), -1);
}

TEST(Codepage, OemAnsiKeepsTheWidthAndApproximatesMissingCharacters) {
    // a framed German line: box drawing has no ANSI form
    const std::string oem = "\xDA\xC4\xBF\xB3Gr\x94\xE1"
                            "e\xB3\xC0\xCD\xD9\xB0";
    const std::string ansi = oem_to_ansi(oem);
    EXPECT_EQ(ansi.size(), oem.size());
    // The literal is split before "e" because a hex escape takes every hex digit that follows:
    // \xDFe would be read as one number.
    EXPECT_EQ(ansi, "+-+|Gr\xF6\xDF"
                    "e|+-+#");
    // every Latin-1 character of code page 1252 exists in code page 850
    for (int b = 0xA0; b < 0x100; ++b) {
        const char c = static_cast<char>(b);
        // The trip starts on the ANSI side, so a character replaced by a near form on the way
        // would come back as another byte and fail.
        EXPECT_EQ(oem_to_ansi(ansi_to_oem(c)), c) << b;
    }
    EXPECT_EQ(ansi_to_oem("\x80 \x84"
                          "x\x93"
                          "y\x94 \x96"),
              "E \"x\"y\" -");
}

TEST(Codepage, Utf8OutsideTheCodePageAndBrokenUtf8) {
    EXPECT_EQ(utf8_to_cp850("„Maß“ – 5 €"), "\"Ma\xE1\" - 5 E");
    EXPECT_EQ(utf8_to_cp850("日"), "?");
    EXPECT_EQ(utf8_to_cp850("a\xC3"), "a?");         // cut sequence
    // Only the lead byte is given up; the "(" after it is read afresh as a character of its own.
    EXPECT_EQ(utf8_to_cp850("\xC3(b"), "?(b");       // no continuation byte
    EXPECT_EQ(utf8_to_cp850("\xC0\xAF"), "??");      // overlong form
    // One fallback stands for each rejected byte, three here, while the valid four-byte character
    // below gives just one.
    EXPECT_EQ(utf8_to_cp850("\xED\xA0\x80"), "???"); // surrogate
    EXPECT_EQ(utf8_to_cp1252("\xF0\x9F\x98\x80", '_'), "_");
}
