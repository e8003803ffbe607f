// The common start-up of every program: constants and channels of the shell, folder table, version,
// batch and control files, window and mask library, settings table and page footers.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

namespace msk {

// The fifteen start-up arguments in their order (see the module). Failures end the program.
void Inialr(int start1, int print_channel, int start3, int start4, int start5,
            const plat::Text<5> &program_code, const plat::Arr<plat::Text<12>, 5> &program_files,
            const plat::Text<50> &title, int folder_name_length, const plat::Text<8> &folder_name,
            const plat::Text<5> &version, const plat::Text<10> &date,
            const plat::Arr<plat::Text<5>, 5> &program_ids, int start_mode_a, int start_mode_b);

// A page footer centred in its 80 characters: it starts at column (76 - length) / 2 + 1, at least 1.
plat::Text<80> centred_footer(std::string_view text);

} // namespace msk
