// The program-name file "pronamew": the record of a program code, its 12-character fields and the
// program name.
#pragma once

#include "platform/runtime/text.h"

#include <string_view>

namespace msk {

// Program number of a program code "Q.nnn" (characters 3 to 5); -1 when they are no number.
int program_number(std::string_view program_code);

// Opens "pronamew" (folder 4) on channel, reads the name with Pronl and closes it.
void Pronsl(int channel, int &status, const plat::Text<5> &program_code, plat::Text<50> &name);
// Reads record (program number - 64) from the open channel: the 30-character name into name
// (blank-padded to 50); status 1 when the program code holds no number, else 0.
void Pronl(int channel, int &status, const plat::Text<5> &program_code, plat::Text<50> &name);
// The two 12-character fields of the program's record (channel opened and closed here).
void pronamew_fields(int channel, const plat::Text<5> &program_code, plat::Text<12> &first,
                     plat::Text<12> &second);

} // namespace msk
