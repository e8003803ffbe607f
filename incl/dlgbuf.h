// The line buffer of the picture dialog: up to 24 text lines of 80 characters (each blank-filled,
// room for a terminator), filled by the field help before it opens the dialog.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

namespace msk {

struct Dlgbuf {
    plat::Arr<plat::Text<81>, 24> line;
};

extern Dlgbuf dlgbuf;

} // namespace msk
