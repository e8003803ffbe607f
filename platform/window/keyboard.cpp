// What a German PC keyboard sends for each key: scan codes of the key positions, virtual keys and the
// characters of the layout with Shift and AltGr. Alt and Ctrl combinations follow the way the system
// delivers them: system messages for Alt, control characters for Ctrl.
#include "platform/window/keyboard.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace plat {
namespace {

// One key position with up to three characters. The zeros mean "no character", so a search for
// character 0 must not match them.
struct KeyChars {
    int scan;
    unsigned char plain, shifted, altgr; // ANSI; 0 = none
};

// The character keys of the German layout by scan code.
const KeyChars layout[] = {
    {2, '1', '!', 0},    {3, '2', '"', 0xB2}, {4, '3', 0xA7, 0xB3},  {5, '4', '$', 0},
    {6, '5', '%', 0},    {7, '6', '&', 0},    {8, '7', '/', '{'},    {9, '8', '(', '['},
    {10, '9', ')', ']'}, {11, '0', '=', '}'}, {12, 0xDF, '?', '\\'}, {13, 0xB4, '`', 0},
    {16, 'q', 'Q', '@'}, {17, 'w', 'W', 0},   {18, 'e', 'E', 0x80},  {19, 'r', 'R', 0},
    {20, 't', 'T', 0},   {21, 'z', 'Z', 0},   {22, 'u', 'U', 0},     {23, 'i', 'I', 0},
    {24, 'o', 'O', 0},   {25, 'p', 'P', 0},   {26, 0xFC, 0xDC, 0},   {27, '+', '*', '~'},
    {30, 'a', 'A', 0},   {31, 's', 'S', 0},   {32, 'd', 'D', 0},     {33, 'f', 'F', 0},
    {34, 'g', 'G', 0},   {35, 'h', 'H', 0},   {36, 'j', 'J', 0},     {37, 'k', 'K', 0},
    {38, 'l', 'L', 0},   {39, 0xF6, 0xD6, 0}, {40, 0xE4, 0xC4, 0},   {41, '^', 0xB0, 0},
    {43, '#', '\'', 0},  {44, 'y', 'Y', 0},   {45, 'x', 'X', 0},     {46, 'c', 'C', 0},
    {47, 'v', 'V', 0},   {48, 'b', 'B', 0},   {49, 'n', 'N', 0},     {50, 'm', 'M', 0xB5},
    {51, ',', ';', 0},   {52, '.', ':', 0},   {53, '-', '_', 0},     {57, ' ', ' ', 0},
    {86, '<', '>', '|'},
};

// The extended flag separates keys that share virtual key and scan code: Enter and KpEnter are
// both 13 and 28, Home and KpHome both 36 and 71.
struct NamedKey {
    const char *name;
    int vk, scan;
    bool extended;
    int character; // character message that follows the key down, 0 = none
};

// Keypad keys appear twice, once for each Num Lock state, with the same scan code but another
// virtual key: Kp7 is 103 and sends '7', KpHome is 36 and sends no character, both at scan code
// 71.
const NamedKey named[] = {
    {"Enter", 13, 28, false, 13},   {"KpEnter", 13, 28, true, 13},    {"Esc", 27, 1, false, 27},
    {"Back", 8, 14, false, 8},      {"Tab", 9, 15, false, 9},         {"Space", 32, 57, false, ' '},
    {"Up", 38, 72, true, 0},        {"Down", 40, 80, true, 0},        {"Left", 37, 75, true, 0},
    {"Right", 39, 77, true, 0},     {"Home", 36, 71, true, 0},        {"End", 35, 79, true, 0},
    {"PgUp", 33, 73, true, 0},      {"PgDn", 34, 81, true, 0},        {"Ins", 45, 82, true, 0},
    {"Del", 46, 83, true, 0},       {"F1", 112, 59, false, 0},        {"F2", 113, 60, false, 0},
    {"F3", 114, 61, false, 0},      {"F4", 115, 62, false, 0},        {"F5", 116, 63, false, 0},
    {"F6", 117, 64, false, 0},      {"F7", 118, 65, false, 0},        {"F8", 119, 66, false, 0},
    {"F9", 120, 67, false, 0},      {"F10", 121, 68, false, 0},       {"F11", 122, 87, false, 0},
    {"F12", 123, 88, false, 0},     {"Kp0", 96, 82, false, '0'},      {"Kp1", 97, 79, false, '1'},
    {"Kp2", 98, 80, false, '2'},    {"Kp3", 99, 81, false, '3'},      {"Kp4", 100, 75, false, '4'},
    {"Kp5", 101, 76, false, '5'},   {"Kp6", 102, 77, false, '6'},     {"Kp7", 103, 71, false, '7'},
    {"Kp8", 104, 72, false, '8'},   {"Kp9", 105, 73, false, '9'},     {"KpDiv", 111, 53, true, '/'},
    {"KpMul", 106, 55, false, '*'}, {"KpMinus", 109, 74, false, '-'}, {"KpPlus", 107, 78, false, '+'},
    {"KpDec", 110, 83, false, ','}, {"KpHome", 36, 71, false, 0},     {"KpUp", 38, 72, false, 0},
    {"KpPgUp", 33, 73, false, 0},   {"KpLeft", 37, 75, false, 0},     {"KpClear", 12, 76, false, 0},
    {"KpRight", 39, 77, false, 0},  {"KpEnd", 35, 79, false, 0},      {"KpDown", 40, 80, false, 0},
    {"KpPgDn", 34, 81, false, 0},   {"KpIns", 45, 82, false, 0},      {"KpDel", 46, 83, false, 0},
};

// The length check comes first, so the loop can index both texts with one counter and a mere
// prefix does not match. The casts matter because tolower is undefined for negative char values,
// which bytes above 127 can be.
bool same_name(std::string_view a, const char *b) {
    std::string_view bv(b);
    if (a.size() != bv.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(bv[i])))
            return false;
    return true;
}

// Virtual key of a character key: the letter or digit itself, 0 for the others (no window procedure
// looks at them).
int vk_of(unsigned char plain) {
    // Expects the unshifted character of a key, so 'q' gives 81, the code of 'Q'. A capital letter
    // passed in would give 0.
    if (plain >= 'a' && plain <= 'z')
        return plain - 'a' + 'A';
    if (plain >= '0' && plain <= '9')
        return plain;
    if (plain == ' ')
        return kVkSpace;
    return 0;
}

// Returns null for a scan code outside the table, which includes the 0 that german_scan_code gives
// for a character without a key.
const KeyChars *key_of_scan(int scan) {
    for (const auto &k : layout)
        if (k.scan == scan)
            return &k;
    return nullptr;
}

} // namespace

// The first key that matches wins, and on each key the plain character is tried before Shift and
// AltGr; space, which is the same with and without Shift, therefore reports no Shift. Examples:
// 0xC4 gives 40 with Shift, '{' gives 8 with AltGr. Either pointer may be null.
int german_scan_code(unsigned char c, bool *shift, bool *altgr) {
    for (const auto &k : layout) {
        bool s = false, g = false;
        // Empty on purpose: a plain character needs neither modifier, so both flags stay false.
        if (k.plain == c) {
        } else if (k.shifted == c && c != 0) {
            s = true;
        } else if (k.altgr == c && c != 0) {
            g = true;
        } else {
            continue;
        }
        if (shift)
            *shift = s;
        if (altgr)
            *altgr = g;
        return k.scan;
    }
    // The flags are written on failure too, so a caller never reads an old value.
    if (shift)
        *shift = false;
    if (altgr)
        *altgr = false;
    return 0;
}

// The outputs are set only on success; for an unknown name they keep what the caller put in.
bool named_key(std::string_view name, int &vk, int &scan, bool &extended, int &character) {
    for (const auto &k : named)
        if (same_name(name, k.name)) {
            vk = k.vk;
            scan = k.scan;
            extended = k.extended;
            character = k.character;
            return true;
        }
    return false;
}

std::vector<WinMsg> named_key_messages(std::string_view name, int modifiers) {
    int vk = 0, scan = 0, ch = 0;
    bool ext = false;
    if (!named_key(name, vk, scan, ext, ch))
        throw std::invalid_argument("unbekannte Taste: " + std::string(name));
    const bool alt = modifiers & kModAlt;
    std::vector<WinMsg> out;
    const std::int32_t lp = key_lparam(scan, ext, alt);
    // Alt is tested before Ctrl, so with both held the key still goes out as a system key. Alt+Kp3
    // gives a single message with virtual key 99 and scan code 81, without the '3'.
    if (alt) {
        // With Alt the system delivers the key as a system key; only the character keys of the
        // keypad compose characters, which the window does not use.
        out.push_back({kMsgSysKeyDown, static_cast<std::uint32_t>(vk), lp});
        return out;
    }
    out.push_back({kMsgKeyDown, static_cast<std::uint32_t>(vk), lp});
    // Ctrl suppresses the character: Enter sends key down and 13, Ctrl+Enter the key down alone.
    // Shift changes nothing in the messages built here.
    if (ch != 0 && !(modifiers & kModCtrl))
        out.push_back({kMsgChar, static_cast<std::uint32_t>(ch), lp});
    return out;
}

std::vector<WinMsg> typed_char_messages(unsigned char c) {
    bool shift = false, altgr = false;
    const int scan = german_scan_code(c, &shift, &altgr);
    std::vector<WinMsg> out;
    // Without a key there is nothing to press, so the character travels alone. Returning here also
    // keeps scan code 0 away from the lookup below, which would yield null.
    if (scan == 0) {
        out.push_back({kMsgChar, c, key_lparam(0)});
        return out;
    }
    const std::int32_t lp = key_lparam(scan, false, altgr);
    // The virtual key comes from the plain character of the key, not from the typed one: 'a' and
    // 'A' both send 65 with scan code 30 and differ only in the character message. '@' sends the
    // key down of Q. No separate messages for Shift or AltGr are made.
    out.push_back({kMsgKeyDown, static_cast<std::uint32_t>(vk_of(key_of_scan(scan)->plain)), lp});
    out.push_back({kMsgChar, c, lp});
    return out;
}

std::vector<WinMsg> alt_char_messages(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        c = static_cast<unsigned char>(c - 'A' + 'a');
    const int scan = german_scan_code(c);
    const KeyChars *k = key_of_scan(scan);
    // Sends what the key types without Shift, so '!' is delivered as '1'. A character that no key
    // types is passed on as it is, with scan code 0.
    const unsigned char plain = k ? k->plain : c;
    const std::int32_t lp = key_lparam(scan, false, true);
    // For 'D' this is a system key down with virtual key 68 and a system character 'd', both with
    // scan code 32 and the Alt flag.
    return {{kMsgSysKeyDown, static_cast<std::uint32_t>(vk_of(plain)), lp}, {kMsgSysChar, plain, lp}};
}

std::vector<WinMsg> ctrl_char_messages(unsigned char letter) {
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<unsigned char>(letter - 'a' + 'A');
    // Checked after the change to capitals, so both cases pass, while digits and umlauts are
    // refused. The arithmetic below relies on the range A to Z.
    if (letter < 'A' || letter > 'Z')
        throw std::invalid_argument("Strg nur mit einem Buchstaben");
    // The position follows the German layout: Ctrl+Z has scan code 21 and Ctrl+Y has 44.
    const int scan = german_scan_code(static_cast<unsigned char>(letter - 'A' + 'a'));
    const std::int32_t lp = key_lparam(scan);
    // The control character is the place of the letter in the alphabet, from 1 for A to 26 for Z;
    // V sends key down 86 and then character 22.
    return {{kMsgKeyDown, letter, lp}, {kMsgChar, static_cast<std::uint32_t>(letter - 'A' + 1), lp}};
}

} // namespace plat
