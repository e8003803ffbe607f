// The mask file reader: finds a numbered mask in a mask file and draws its elements (text blocks,
// message panels, a picture, frames, a table), keeps one element for the caller and stores the
// mask's pull-down lists, which rdpull makes the current list of a field.
#pragma once

#include "platform/runtime/text.h"

#include <cstdint>
#include <string_view>

namespace msk {

// Reads mask |n| of the mask file whose name is the first 12 characters of `name` (relative to the
// current folder) and draws it. A negative n turns the message elements (type 2) into error
// message boxes captioned "Fehler". A mask that is not found and a line that cannot be read are
// told in a message box on the screen, which waits for a key; the elements drawn so far stay. A
// file that cannot be opened ends the program in Openan.
void rdmsk(std::string_view name, int n);
template <std::size_t N> void rdmsk(const plat::Text<N> &name, int n) {
    rdmsk(name.view(), n);
}
// Text slot n (1 ... 24) of the kept element, else blanks.
plat::Text<80> msktxt(int n);
// Parameter n (1 ... 15) of the kept element, else 0.
std::int32_t mskpar(int n);
// k = 1 ... 10: list k of the last mask read becomes the current pull-down list; 101: the current
// list is a yes/no list; 0: nothing; any other k: a message of the service library.
void rdpull(int k);

// The two messages of the reader (56 characters each), for the reader and its tests.
std::string mask_not_found_text(std::string_view name, int n);
std::string mask_read_error_text(std::string_view name, int n, int counter, int error);

} // namespace msk
