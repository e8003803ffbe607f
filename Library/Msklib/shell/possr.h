// Finding positions in the project's position list: the name pattern match, the character tests
// of names, the pages of names and codes, and the search by mode.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <string_view>

namespace msk {

// Place of the first "*" or "?" in the first n characters of text, 0 when there is none.
void Posz(std::string_view text, int n, int &place);
// Place of the first character below a blank or above code 253 in the first n characters, 0 when
// there is none.
void Posuz(std::string_view text, int n, int &place);
// Whether the first n characters of name match pattern ("*" any run, "?" one character), blanks at
// the end of either not counted.
bool wildcard(int n, std::string_view name, std::string_view pattern);

using PageNames = plat::Arr<plat::Text<16>, 20>;
using PageCodes = plat::Arr<plat::Text<5>, 20>;
using CodeList = plat::Arr<plat::Text<5>, 5>;

// The names and program codes of page `page` (20 slots) of the list in memory; a slot whose name
// and code are both blank, and a slot past the end of the list, reads as a free slot.
void Porr(int page, int ignored, PageNames &names, PageCodes &codes);
// The free-slot name of the position list.
inline constexpr std::string_view kFreeName = "xxxxxxxxxxxxxxxx";

// Searches the list over `pages` pages of 20 slots, never past the rows the list holds.
//   0: count = free slots
//   1: a new name: result 0 with the first free slot; 1 the name exists (slot 0); 3 the list is full
//   3, 5: the position of this name with a code of the code list: result 0, its slot, code index
//         and code; else result 2
//   4: as 3, and it was not left by an interim save (integer 15 is 0)
//   8: as 1, but a record of this name of any program ends the search with result 1 and its slot
//   2, 6, 7: nothing
void Possr(int arg, int pages, int mode, int &count, int &result, int &slot, plat::Text<5> &code,
           const plat::Text<16> &name, int &code_index, const CodeList &codes);

} // namespace msk
