// Messages of the input masks through the field help of the mask library.
#include "Program/Qel/input/message.h"

#include "Library/Msklib/masks/lmhelp.h"
#include "incl/mpull.h"

namespace qel::input {

void show_message(int n) {
    const int field_help = msk::mpull.help;
    msk::mpull.help_stem = "RUVO1";
    msk::mpull.help = n;
    msk::Lmhelp(0);
    msk::mpull.help = field_help;
}

} // namespace qel::input
