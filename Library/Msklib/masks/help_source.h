// The readable source of a help file pair and its compilation into the index file "<stem>.num"
// (28-byte records: first and last line "(2I4)", a metafile name in columns 9 to 20, the window
// "(4I2)" in columns 21 to 28) and the text file "<stem>.hlp" (78-byte records, one a line).
#pragma once

#include <string>
#include <string_view>

namespace msk {

// Source (UTF-8): a line "## n [column row width height] [bild=NAME]" starts help text n (1 to
// 9999, each once); the lines up to the next "##" line are its text, at most 78 characters each
// in code page 850. Lines before the first "##" and lines beginning with "#!" are comments.
// Texts without a window get 0 0 0 0 (a positive help number places the window itself); numbers
// without a text get an empty record. false with a German message naming the line on a fault.
bool compile_help(std::string_view source, std::string &num, std::string &hlp, std::string &error);

} // namespace msk
