// The direct-selection menu of a direct modification: the mask group to start at, or save, or
// cancel. After an interim save only the groups up to the one saved are offered until the menu is
// reached from the end of the sequence.
#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/endc.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Program/Qel/input/blocks.h"
#include "Program/Qel/input/choice_list.h"
#include "Program/Qel/input/masks.h"
#include "Program/Qel/input/rdctxt.h"
#include "incl/compos.h"
#include "incl/mpull.h"

#include <algorithm>
#include <string>

namespace qel::input {

namespace {

constexpr std::string_view kHeading = " Direktanwahl der Eingabemasken ";
constexpr std::string_view kChoices[7] = {
    " ALLGEMEINE ANGABEN            1 ", " TRAEGERGEOMETRIE              2 ",
    " AUFLAGERBESCHREIBUNG          3 ", " BELASTUNG                     4 ",
    " BERECHNUNGSOPTIONEN           5 ", " AUSGABEZUSAMMENSTELLUNG       6 ",
    " MODIFIKATION SPEICHERN        7 "};
// The step each menu item starts at; 13 saves.
constexpr int kStepOfItem[7] = {1, 2, 8, 10, 11, 12, 13};

} // namespace

void M01(int &K) {
    const bool after_sequence = K == -99;
    msk::Eas();
    int c = 0, w = 0, y = 0, x = 0;
    Rdctxt(8, c, w, y, x);
    txtcab(c, w, y, x);
    msk::Lmphel(7, 24, 1, 32, 0);
    msk::Lmprin(17, 18, 24, 7, 32, kHeading, 1);
    msk::Lmphel(7, 24, 1, 32, 1);

    int mode = 1, exit = 0;
    const float deflt = after_sequence ? 7.0f : 1.0f;
    for (;;) {
        set_choice_list(1, 11, 24, 33,
                        {{kChoices[0], 1, ""},
                         {kChoices[1], 2, ""},
                         {kChoices[2], 3, ""},
                         {kChoices[3], 4, ""},
                         {kChoices[4], 5, ""},
                         {kChoices[5], 6, ""},
                         {kChoices[6], 7, ""}});
        // After an interim save in mask group g only the items up to g can be chosen.
        // The position record keeps the mask group (integer 14) and the interim mark (15).
        const bool interim = msk::compos.pint(15) == 1 && !after_sequence;
        const int last = std::max(static_cast<int>(msk::compos.pint(14)), static_cast<int>(deflt));
        if (interim)
            for (int q = last + 1; q <= 7; ++q)
                msk::mpull.disabled(q) = 1;
        float result = deflt;
        std::string text;
        msk::Fne(24, 11, 4, "F1.0", deflt, 'N', deflt, "", exit, mode, result, text);
        if (exit == 0) {
            const int item = static_cast<int>(result + 0.5f);
            if (item >= 1 && item <= 7 && !(interim && item > last)) {
                K = kStepOfItem[item - 1];
                return;
            }
            continue;
        }
        if (exit == 3) {
            K = -1;
            return;
        }
        msk::Endc(mode, exit);
        if (exit == 3) {
            K = -1;
            return;
        }
    }
}

} // namespace qel::input
