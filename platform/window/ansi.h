// The ANSI code page (1252) at the edges of the window: typed characters and the clipboard arrive
// from the desktop in UTF-8 and are handed to the program as ANSI bytes, as the window procedures
// expect them.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// UTF-8 to code page 1252; a character the code page lacks becomes "?".
std::string utf8_to_ansi(std::string_view utf8);
std::string ansi_to_utf8(std::string_view ansi);

} // namespace plat
