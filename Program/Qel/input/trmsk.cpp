// The mask sequence of one beam input: it starts from the defaults or the position's input, leads
// through the twelve steps by their skip rules (in a direct modification from and back to the
// direct-selection menu) and saves the input unless it was cancelled.
#include "Library/Msklib/shell/loadbind.h"
#include "Program/Qel/Qel0123/pentavo.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "Program/Qel/Qel0123/wrdat.h"
#include "Program/Qel/input/blocks.h"
#include "Program/Qel/input/masks.h"
#include "Program/Qel/input/message.h"
#include "Program/Qel/input/nextmask.h"
#include "Program/Qel/input/savecheck.h"
#include "incl/commal.h"
#include "incl/comzus.h"
#include "incl/m02.h"

namespace qel::input {

namespace {

// The save of the sequence: the input file, the load-transfer binding and the export of the
// support names into the load store.
void save_input() {
    prepare_for_save();
    int channel = 0, status = 0;
    Wrdat(channel, status);
    msk::Lwende(0);
    int values = 0;
    pentavo(values);
}

// The direct-selection menu; a save the model does not pass is refused with its message and the
// menu is shown again.
int direct_selection(int start) {
    for (;;) {
        int k = start;
        M01(k);
        if (k != 13)
            return k;
        const int refusal = save_refusal();
        if (refusal == 0)
            return 13;
        show_message(refusal);
    }
}

} // namespace

void Rufmsk(int mask, int &E) {
    const int group = group_of_mask(mask);
    if (group == 0)
        return;
    if (mask == 35 && E != 2)
        return;
    msk::comzus.maskgroup = group;
    switch (mask) {
    case 2:
        M02(E);
        break;
    case 3:
    case 31:
        M03(E);
        break;
    case 32:
    case 33:
        M32(E);
        break;
    case 34:
        M34(E);
        break;
    case 35:
        M35(E);
        break;
    case 4:
        M04(E);
        break;
    case 51:
        M05e(E);
        break;
    case 5:
        M05(E);
        break;
    case 6:
        M06(E);
        break;
    case 7:
        M07(E);
        break;
    default:
        break;
    }
}

void Trmsk() {
    const int state = msk::commal.status;
    int &K = input_run.step;
    int &E = input_run.exit;
    E = 0;
    if (m02.concrete == 0)
        m02.design = 0;
    // A new input left backwards before its first mask keeps what was typed for the next one; the
    // marker serves that one new input only.
    if (!(m02.dflt_marker == 100 && state == 1))
        Rddfts();
    m02.dflt_marker = 1;
    if (state != 1) {
        int channel = 0, status = 0;
        Rddat(channel, status);
    } else {
        int mode = 1;
        Ruvaus(mode);
    }

    K = 1;
    if (state == 3) {
        K = direct_selection(1);
        if (K == 13) {
            save_input();
            msk::commal.iexit = 0; // the position is saved whatever an earlier input left here
            return;
        }
    }
    if (K == -1) {
        K = 0;
        E = -2;
    } else {
        for (;;) {
            while (true) {
                Rufmsk(mask_of_step(K), E);
                K = next_step(K, E, sequence_switches());
                if (!(K >= 1 && K <= kMaskSteps && E > -2))
                    break;
            }
            if (state == 3 && E > -2) {
                K = direct_selection(-99);
                if (K == -1) {
                    K = 0;
                    E = -2;
                    break;
                }
                if (K >= 1 && K <= kMaskSteps)
                    continue;
            }
            msk::commal.iexit = 0;
            break;
        }
    }
    if (E == -2)
        msk::commal.iexit = 3;
    if (E == -1 && K <= 0)
        msk::commal.iexit = 5;
    if ((state == 1 && E != -2) || (state == 3 && msk::commal.iexit != 3))
        save_input();
    if (msk::commal.iexit == 5 && state == 1)
        m02.dflt_marker = 100;
}

} // namespace qel::input
