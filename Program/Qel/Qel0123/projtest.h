// The load-transfer test of a position before its calculation: moved bindings are redone, a
// position whose source must be calculated first defers to it, and the output program of the source
// position hands back to the position that waits.
#pragma once

#include "platform/runtime/text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

// mode 0: test before the calculation; mode 1: the way back at the end of the output program (the
// name is then the program that waits). Returns when the program may go on; ends it otherwise.
void Projtest(plat::Text<31> &name, int &mode);
// Defers the calculation to the source position a (b is the other position of the pair).
void Ltbind(std::string_view a, std::string_view b, const plat::Text<31> &name);
// One message box: kind 1 error with the library text of code, kind 2 notice by code.
void Ltmeld(int kind, std::string_view text, std::int16_t code, std::string_view name1,
            std::string_view name2, int length1, int length2);
// Asks whether the source position is to be calculated first.
bool Ltfrag();
// 0 when both paths agree up to 11 characters past their last backslash, -1 otherwise.
int Pfadvg(std::string_view path1, std::string_view path2);

} // namespace qel
