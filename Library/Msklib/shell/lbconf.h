// The settings table bconf: reading and writing the settings file, entries by number, and the
// numbers inside its text lines.
#pragma once

#include "platform/runtime/text.h"

#include <cstdint>
#include <string_view>

namespace msk {

// Reads "bconf" (folder 8) into the line store and the table. A short file or a word that is no
// number is said in one box; the missing entries are 0.
void Lbconf(int &status, int channel, int spare);
// Writes the 35 lines back, each up to its last non-blank character (at least one).
void Sbconf(int &status, int channel, int spare);
// Entry n, all 32 bits as stored; the real form for the real entries.
void Gbconf(int n, std::int32_t &value);
void Gbconf(int n, float &value);
// Sets entry n in the table only.
void Pbconf(int n, std::int32_t value);
// Sets entry n and, for 6-11, 29-33 and 63, the number in its line; n outside 1..100 is ignored.
void Ubconf(int n, std::int32_t value);
// Number n of text(1:length) as an integer; 0 when there is none.
void Idp13(std::int32_t &value, int n, int length, std::string_view text);
// Number n of text(1:length) as a real; control characters of the text become blanks.
void Idpnum(float &value, int n, int length, char *text);
// Replaces number n of text(1:length) by the value, moving the rest of the line.
void Idprep(std::int32_t value, int n, int length, char *text);
void Bclset(int line, int length, std::string_view text);
void Bclget(int line, int length, plat::Text<80> &text);

} // namespace msk
