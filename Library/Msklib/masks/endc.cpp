// End of a mask: the first call switches the mask from showing to editing; later calls wait on the
// " [»] " button of the status bar when the last field was left by the keyboard, or follow a mouse
// click to the field under it.
#include "Library/Msklib/masks/endc.h"

#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "incl/maske.h"
#include "platform/runtime/cp850_literal.h"

#include <string>

namespace msk {

using namespace plat::literals;

void Endc(int &state, int &code) {
    const int bottom = maske.rows;
    if (state == 1) {
        state = 2;
        code = 5;
        maske.state = 1;
        maske.field_row = 0;
        return;
    }
    if (maske.state > 1) {
        if ((maske.mouse_row < bottom && maske.field_row < bottom) ||
            (maske.key_class > 1 && maske.field_row < bottom)) {
            code = 5;
            return;
        }
        maske.state = 1;
        if (maske.field_row != bottom) {
            code = 0;
            return;
        }
    }
    Lmknoe(bottom, 76, " [»] "_cp850, 5);
    Lmkns1(bottom, 78, "»"_cp850, 1, 1, 0);
    std::string result;
    Alfein(76, bottom, 1, " ", " ", code, state, result, 0);
    if (code == 1)
        maske.state = 1;
    Lmknoa(bottom, 76, " [»] "_cp850, 5);
    Lmkns1(bottom, 78, "»"_cp850, 1, 0, 0);
    Easlin();
}

} // namespace msk
