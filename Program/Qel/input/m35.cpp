// The beam elevation and plan mask: the beam as it was entered, its elevation in the upper part of
// the screen and its plan below it, before the supports are entered. It has no fields; going
// forward is refused while the web openings do not pass their check.
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/endc.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Program/Qel/Qel0123/m32gra.h"
#include "Program/Qel/Qel0123/m33gra.h"
#include "Program/Qel/input/blocks.h"
#include "Program/Qel/input/masks.h"
#include "Program/Qel/input/message.h"
#include "Program/Qel/input/openingrules.h"
#include "incl/m02.h"
#include "incl/mpull.h"

namespace qel::input {

void M35(int &E) {
    msk::mpull.help_stem = "RUVO1";
    int openings_flag = 0, help = 0;
    if (m02.picture != 1)
        return;
    msk::Eas();
    // Both pictures are drawn on the screen only (name length 0): no file is written.
    const plat::Text<80> name("LAENGS.MTF");
    int length = 0;
    float top = 1.0f, bottom = 13.0f;
    M32gra(name, length, top, bottom);
    top = 13.0f;
    bottom = 1.0f;
    M33gra(name, length, top, bottom);

    int &state = input_run.m35_state;
    for (;;) {
        int code = 0, v = 0;
        do {
            msk::Endc(state, code);
            msk::Lmgpma(2, 1, v);
        } while (v != 1);
        switch (code) {
        case 0:
        case 1:
        case 4:
            E = 2;
            break;
        case 2:
        case 5:
            E = -1;
            break;
        case 3:
            E = -2;
            break;
        default:
            break;
        }
        if (m02.openings <= 0)
            return;
        bool told = false;
        if (openings_flag == 0) {
            int span = 0;
            Plsoef(span, openings_flag, help);
            told = openings_flag > 0; // Plsoef has shown its message
        }
        if (openings_flag > 0 && E == 2) {
            E = 0;
            if (!told) {
                msk::mpull.help = help;
                show_message(help);
            }
            continue; // the pictures stay
        }
        return;
    }
}

} // namespace qel::input
