// Field navigation of the list masks: a first walk enters every field in turn, free editing moves
// by the field exit code; past the last field the end-of-mask step decides.
#include "Program/Qel/input/reastw.h"

#include "Library/Msklib/masks/endc.h"
#include "incl/commal.h"

namespace qel::input {

bool reastw_move(int mode, int exit, int &index, int count, int &mask_exit, int state_word) {
    if (mode == 1 && count > index) {
        ++index;
        return false;
    }
    switch (exit) {
    case 0:
    case 4:
        ++index;
        break;
    case 1:
        mask_exit = 1;
        break;
    case 2:
        --index;
        break;
    case 3:
        mask_exit = -2;
        break;
    case 5:
        // The general data of a direct modification have no mask before them: page up stays.
        if (index == 1 && state_word == 3 && count == 10)
            mask_exit = 0;
        else
            index = index == 1 ? 0 : 1;
        break;
    default:
        break;
    }
    if (index == 0) {
        mask_exit = -1;
    } else if (index > count) {
        index = 1;
        mask_exit = 1;
    }
    return mask_exit == 1;
}

void reastw_end(int code, int &index, int count, int &mask_exit) {
    switch (code) {
    case 0:
    case 1:
    case 4:
        mask_exit = 2;
        break;
    case 2:
        mask_exit = 0;
        index = count;
        break;
    case 3:
        mask_exit = -2;
        break;
    case 5:
        index = 1;
        mask_exit = 0;
        break;
    default:
        break;
    }
}

void Reastw(int &mode, int &exit, int &index, int count, int &mask_exit) {
    if (!reastw_move(mode, exit, index, count, mask_exit, msk::commal.status))
        return;
    msk::Endc(mode, exit);
    reastw_end(exit, index, count, mask_exit);
}

} // namespace qel::input
