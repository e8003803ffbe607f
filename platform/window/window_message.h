// Messages of the program window as its window procedures receive them: message number, word
// parameter and long parameter, with the numbers and bit layout the window procedures decode. The
// front ends (headless script, SDL window) produce them from their own input.
#pragma once

#include <cstdint>

namespace plat {

struct WinMsg {
    int msg = 0;
    std::uint32_t wparam = 0;
    std::int32_t lparam = 0;
};

// Message numbers.
inline constexpr int kMsgKeyDown = 256;
inline constexpr int kMsgKeyUp = 257;
inline constexpr int kMsgChar = 258;
inline constexpr int kMsgSysKeyDown = 260;
inline constexpr int kMsgSysChar = 262;
inline constexpr int kMsgCommand = 273;    // menu command, wparam = item number
inline constexpr int kMsgSysCommand = 274; // wparam = kSysClose or kSysRestore
inline constexpr int kMsgTimer = 275;      // wparam = timer number
inline constexpr int kMsgMouseMove = 0x200;
inline constexpr int kMsgLeftDown = 0x201;
inline constexpr int kMsgLeftUp = 0x202;
inline constexpr int kMsgRightDown = 0x204;
inline constexpr int kMsgRightUp = 0x205;

inline constexpr std::uint32_t kSysClose = 61536;
inline constexpr std::uint32_t kSysRestore = 61728;

// Buttons held, in the word parameter of mouse messages.
inline constexpr std::uint32_t kMouseLeft = 1;
inline constexpr std::uint32_t kMouseRight = 2;

// Long parameter of key messages: repeat count in bits 0-15, scan code in bits 16-23, the
// extended-key flag in bit 24, the Alt context flag in bit 29.
inline constexpr std::int32_t kKeyExtended = 1 << 24;
inline constexpr std::int32_t kKeyAltContext = 1 << 29;

inline std::int32_t key_lparam(int scan, bool extended = false, bool alt = false) {
    return 1 | ((scan & 0xFF) << 16) | (extended ? kKeyExtended : 0) | (alt ? kKeyAltContext : 0);
}
inline int key_scan(std::int32_t lparam) {
    return (lparam >> 16) & 0xFF;
}
inline std::int32_t mouse_lparam(int x, int y) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | (x & 0xFFFF));
}
inline int mouse_x(std::int32_t lparam) {
    return static_cast<std::int16_t>(lparam & 0xFFFF);
}
inline int mouse_y(std::int32_t lparam) {
    return static_cast<std::int16_t>((lparam >> 16) & 0xFFFF);
}

// Virtual-key numbers of the keys that the window procedures look at by number.
inline constexpr int kVkBack = 8, kVkTab = 9, kVkReturn = 13, kVkEscape = 27, kVkSpace = 32;
inline constexpr int kVkPrior = 33, kVkNext = 34, kVkEnd = 35, kVkHome = 36;
inline constexpr int kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;
inline constexpr int kVkInsert = 45, kVkDelete = 46;
inline constexpr int kVkNumpad0 = 96, kVkDivide = 111, kVkF1 = 112;

} // namespace plat
