// The keyboard of the program window: what a German PC keyboard sends to the window procedures for
// a named key, a typed character, an Alt or Ctrl combination. The headless script and the SDL window
// both use it, so the window procedures always see the same messages for the same keys.
#pragma once

#include "platform/window/window_message.h"

#include <string_view>
#include <vector>

namespace plat {

enum KeyModifier { kModNone = 0, kModShift = 1, kModCtrl = 2, kModAlt = 4 };

// Key down and character messages of a named key: Enter, KpEnter, Esc, Back, Tab, Space, Up, Down,
// Left, Right, Home, End, PgUp, PgDn, Ins, Del, F1-F12, the keypad with Num Lock on (Kp0-Kp9, KpDiv,
// KpMul, KpMinus, KpPlus, KpDec) and off (KpHome, KpUp, KpPgUp, KpLeft, KpClear, KpRight, KpEnd,
// KpDown, KpPgDn, KpIns, KpDel). Names ignore case. Throws std::invalid_argument for another name.
std::vector<WinMsg> named_key_messages(std::string_view name, int modifiers = kModNone);

// Messages of typing one ANSI character on the German layout (Shift and AltGr as the layout needs;
// AltGr characters carry the Alt context flag). A character without a key comes as a character
// message with scan code 0.
std::vector<WinMsg> typed_char_messages(unsigned char ansi);

// Alt held with the key of a letter, digit or other character key (system key and system character).
std::vector<WinMsg> alt_char_messages(unsigned char ansi);

// Ctrl held with a letter key: key down and the control character (Ctrl+C gives 3).
std::vector<WinMsg> ctrl_char_messages(unsigned char letter);

// Scan code of the key that types the ANSI character on the German layout, 0 when none does.
int german_scan_code(unsigned char ansi, bool *shift = nullptr, bool *altgr = nullptr);

// Scan code and virtual key of a named key; false for an unknown name.
bool named_key(std::string_view name, int &vk, int &scan, bool &extended, int &character);

} // namespace plat
