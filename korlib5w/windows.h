// Text windows and message boxes of the excavation programs on the framework's text screen:
// window 0 is the whole screen, window 5 the plot area of a drawing, window 8 the calculation
// status window; an error box with program texts and a one-line box for a given text.
#pragma once

#include "platform/runtime/text.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace kor {

// Text columns of the screen (the mask library's screen is 80 columns wide).
inline constexpr int kScreenColumns = 80;
// Text rows of the screen.
int screen_rows();

// Clears window W: 0 with ROW = 4 draws the whole screen anew with the mask header; 8 shows the
// status window with the pending status text (nothing when that is blank); 5 frames the plot area
// of a drawing that is drawn (nothing while recording). Other values do nothing visible.
void Winclr(std::int32_t W, std::int32_t ROW);
// TEXT (up to its terminator, 1 to 80 characters) as the second line of the status window when
// W = 8; an empty or longer text, or another window, is ignored.
void Wrtext(std::int32_t W, std::string_view TEXT);
// The same for program text N.
void Wrtxti(std::int32_t W, std::int32_t N);
// For W = 8 the text column of the status window becomes C/4 + COL - 4; ROW is not used. The status
// window lays out its own fields, so this has no visible effect.
void Locate(std::int32_t W, std::int32_t ROW, std::int32_t COL);

// Error box with program texts N1 to N2 and the prompt "Weiter mit einer Taste".
void Winerr(std::int32_t N1, std::int32_t N2);
// One-line box in row 23 with TEXT up to its terminator (LEN is the buffer's length).
void Winert(std::string_view TEXT, std::int32_t LEN);

// How both boxes end: in an interactive run they wait for a key or a mouse click with the clock
// running; a batch run (also one with a window), a headless or a test run writes the text to the
// run log and goes on at once.
void wait_for_confirmation(std::string_view text);

} // namespace kor
