// Code page conversions of the screen: code page 850 to UTF-8 for the text dumps, ANSI (1252) bytes
// back to code page 850 for fonts that are not OEM fonts, and 850 to ANSI for the clipboard. Kept here until the run time's code
// page module serves the screen.
#pragma once

#include <string>
#include <string_view>

namespace plat {

std::string screen_cp850_to_utf8(std::string_view bytes);
unsigned char screen_ansi_to_850(unsigned char c);
// Code page 850 to ANSI (1252); a character ANSI lacks (box drawing) becomes "?".
unsigned char screen_850_to_ansi(unsigned char c);

} // namespace plat
