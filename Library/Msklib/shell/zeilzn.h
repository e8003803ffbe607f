// The print list: control lines and switches, text lines, and the page header of a position with
// its description.
#pragma once

#include "platform/runtime/text.h"

#include <string_view>

namespace msk {

// Control lines and the print-list switches (codes 5, 6 and 12; see the module).
void Zeilzn(int code, int subcode, int &result, int length, std::string_view text);
// Writes text(1:length), at most 80 characters, as one text line on the current channel.
void Fnwz7(int length, std::string_view text);
// Writes the first 66 characters of the text as one line.
void Wprint(std::string_view text);
// The page header of the current position: control lines, the name line and the description.
void Potxa(int &status, int spare, int own_name, int name_length, std::string_view name);
// The program name of "pronamew" for a program id; blank when the file cannot be opened.
void Prbezl(int channel, const plat::Text<5> &program_id, plat::Text<30> &name, int &status, int spare);
// Sets a print-header field (1 name 16, 2 and 3 texts of 37, 4 title, 5 version).
void Drucom(int field, int length, std::string_view text);

} // namespace msk
