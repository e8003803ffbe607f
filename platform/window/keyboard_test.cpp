// The keyboard model: named keys, the German layout, Alt and Ctrl combinations, and the ANSI
// characters of typed keys.
#include "platform/runtime/codepage.h"
#include "platform/window/keyboard.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;

// Checks the tables behind keyboard input by comparing complete message lists, so an extra or
// lacking message fails as surely as a wrong field. Named keys, Alt and Ctrl combinations and
// typed characters each go through their own builder function, and a key's scan code and flags are
// read back from the lparam. The last test covers the conversion between UTF-8 and code page 1252
// that typed text passes through.
TEST(Keyboard, NamedKeysSendScanCodesAndCharacters) {
    struct Row {
        const char *name;
        int mods;
        std::vector<WinMsg> expect;
    } rows[] = {
        {"Enter", kModNone, {{kMsgKeyDown, 13, key_lparam(28)}, {kMsgChar, 13, key_lparam(28)}}},
        {"kpenter",
         kModNone,
         {{kMsgKeyDown, 13, key_lparam(28, true)}, {kMsgChar, 13, key_lparam(28, true)}}},
        {"Tab", kModNone, {{kMsgKeyDown, 9, key_lparam(15)}, {kMsgChar, 9, key_lparam(15)}}},
        {"Up", kModNone, {{kMsgKeyDown, 38, key_lparam(72, true)}}},
        {"KpUp", kModNone, {{kMsgKeyDown, 38, key_lparam(72)}}},
        {"F1", kModNone, {{kMsgKeyDown, 112, key_lparam(59)}}},
        {"F12", kModNone, {{kMsgKeyDown, 123, key_lparam(88)}}},
        {"KpDiv",
         kModNone,
         {{kMsgKeyDown, 111, key_lparam(53, true)}, {kMsgChar, '/', key_lparam(53, true)}}},
        {"Kp3", kModAlt, {{kMsgSysKeyDown, 99, key_lparam(81, false, true)}}},
        {"Right", kModCtrl, {{kMsgKeyDown, 39, key_lparam(77, true)}}},
    };
    // The rows come in pairs that share codes: Enter and keypad Enter both send 28, Up and KpUp
    // both 72, and the extended flag alone tells them apart. The lower-case "kpenter" shows that
    // names match without regard to case.
    for (const auto &r : rows) {
        auto got = named_key_messages(r.name, r.mods);
        // A fatal check, because the loop below indexes both lists by the same i.
        ASSERT_EQ(got.size(), r.expect.size()) << r.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].msg, r.expect[i].msg) << r.name;
            EXPECT_EQ(got[i].wparam, r.expect[i].wparam) << r.name;
            EXPECT_EQ(got[i].lparam, r.expect[i].lparam) << r.name;
        }
    }
    EXPECT_THROW(named_key_messages("F13"), std::invalid_argument);
}

TEST(Keyboard, GermanLayoutScanCodes) {
    struct Row {
        unsigned char c;
        int scan;
        bool shift, altgr;
    } rows[] = {{'z', 21, false, false},  {'y', 44, false, false}, {'Z', 21, true, false},
                {0xDF, 12, false, false}, {'?', 12, true, false},  {'@', 16, false, true},
                {0xE4, 40, false, false}, {0xD6, 39, true, false}, {'3', 4, false, false},
                {0xB5, 50, false, true},  {' ', 57, false, false}, {0xE9, 0, false, false}};
    for (auto r : rows) {
        // Reset for each row, so that a flag left from the previous character cannot pass for a
        // result.
        bool s = false, g = false;
        EXPECT_EQ(german_scan_code(r.c, &s, &g), r.scan) << int(r.c);
        EXPECT_EQ(s, r.shift) << int(r.c);
        EXPECT_EQ(g, r.altgr) << int(r.c);
    }
}

TEST(Keyboard, AltAndCtrlCombinations) {
    auto alt_z = alt_char_messages('Z');
    ASSERT_EQ(alt_z.size(), 2u);
    EXPECT_EQ(alt_z[1].msg, kMsgSysChar);
    // The capital Z comes back as the small letter, since the combination is sent without Shift.
    EXPECT_EQ(alt_z[1].wparam, 'z');
    EXPECT_EQ(key_scan(alt_z[1].lparam), 21);
    EXPECT_TRUE(alt_z[1].lparam & kKeyAltContext);
    auto ctrl_i = ctrl_char_messages('i');
    ASSERT_EQ(ctrl_i.size(), 2u);
    EXPECT_EQ(ctrl_i[1].wparam, 9u);
    EXPECT_EQ(key_scan(ctrl_i[1].lparam), 23); // not the Tab key's 15
    auto at = typed_char_messages('@');
    EXPECT_TRUE(at[1].lparam & kKeyAltContext); // AltGr holds Alt
    auto e_acute = typed_char_messages(0xE9);
    // A character that no key of the layout carries has no key down, just the character with scan
    // code 0.
    ASSERT_EQ(e_acute.size(), 1u);
    EXPECT_EQ(key_scan(e_acute[0].lparam), 0);
}

TEST(Ansi, RoundTripAndUnmappable) {
    // The literal is split after \x80 because a hex escape takes in every hex digit that follows,
    // here the 5.
    EXPECT_EQ(utf8_to_cp1252("Träger €5 ±"), "Tr\xE4ger \x80"
                                             "5 \xB1");
    EXPECT_EQ(cp1252_to_utf8("Tr\xE4ger \x80"), "Träger €");
    // One question mark per character, not per byte: the two characters take five bytes in UTF-8.
    EXPECT_EQ(utf8_to_cp1252("Ω→"), "??");
    EXPECT_EQ(utf8_to_cp1252("\xC3"), "?"); // cut sequence
}

} // namespace
