// The mask of the loads from self-weight: the line loads built from the spans and cross-sections,
// shown in the layout of the loads mask and not editable.
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/endc.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Program/Qel/Qel0123/bereig.h"
#include "Program/Qel/input/loadmask.h"
#include "Program/Qel/input/masks.h"
#include "Program/Qel/input/rdctxt.h"
#include "incl/m02.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/mpull.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qel::input {

namespace {

constexpr int kFields = 17;

int mask_state() {
    int state = 0;
    msk::Lmgpma(0, 1, state);
    return state;
}

} // namespace

// Draws one field by handing it to S05 with a fixed mode of 1, so nothing can be edited here
// whatever mode the caller passes. The flags it sets in load_mask stay set after the call; M05e
// clears selfweight.
void S05e(int &R0, int &C0, int &i, int &r, int &c, int &E2, int &mode, float &value, std::string &text) {
    bool springs = false;
    // One support with a vertical spring above 0.01 in size, of either sign, is enough to set
    // hide_p.
    for (int m = 1; m <= kMaxSupports; ++m)
        springs = springs || std::fabs(m04.vert_spring(m)) > 0.01f;
    load_mask.selfweight = 1;
    load_mask.hide_p = springs ? 1 : 0;
    // The walk passes 0: unfilled rows are drawn blank.
    int e = E2 == 0 && mask_state() <= 2 ? 4 : E2, one = 1;
    S05(R0, C0, i, r, c, e, one, value, text);
    (void)mode;
    // T05e takes this as the exit code of the field, so the walk moves on without a key.
    E2 = 4;
}

void T05e(int &mode, int &E2, int &E, int &i, int &r, int &count, int &P, int &c, int &highest, int &R0,
          int &C0, float &value, std::string &text) {
    (void)P, (void)value, (void)text;
    const LoadMaskState &s = load_mask;
    const int state = mask_state();
    move_by_exit(E2, E, i, r, c);
    // Row 0 ends the page backward, a row below its last load forward: with 3 loads, row 4 gives E
    // 1.
    if (E == 0) {
        if (r == 0)
            E = -1;
        else if (r > count || r == 6)
            E = 1;
    }
    if (E == 0 && (r - 1) * kFields + c > highest && (mode == 1 || state > 1))
        E = 1;
    if (mode == 2 && E == 1 && state <= 1)
        draw_load_picture(5, 41 - (s.first + count - 1), 41 - s.first, false);
    (void)R0, (void)C0;
}

// The value of E on entry is not read; on return it is 2 forward, -1 back or -2 cancelled.
void M05e(int &E) {
    LoadMaskState &s = load_mask;
    s = LoadMaskState{};
    m05.per_page = 5;
    int k = 0;
    if (m02.selfweight > 0) {
        // Bereig gets the top slot and hands back the lowest one filled: 38 means slots 40 to 38,
        // so k is 3. A slot above kLoadSlots means no loads.
        int slot = kLoadSlots;
        Bereig(slot);
        k = slot <= kLoadSlots ? kLoadSlots - slot + 1 : 0;
    }
    const int kept = m05.count;
    s.n = k;
    s.k = k;
    msk::mpull.help_stem = "RUVO1";
    int P = 1;
    const int NP = std::max((k + 4) / 5, 1); // without loads one empty page is shown
    do {
        msk::Eas();
        int lines = 0, width = 0, R0 = 0, C0 = 0;
        Rdctxt(5, lines, width, R0, C0);
        txtcab(lines, width, R0, C0);
        m05.rows_per_load = 5;
        msk::Fnw(C0 + 15, R0, 16, "aus Eigengewicht");
        write_page_header(R0, C0, P, NP);
        s.first = 5 * P - 4;
        // With 7 loads, page 2 starts at load 6 and holds 2.
        int count = std::max(std::min(5 * P, k) - s.first + 1, 0);
        if (count > 0)
            draw_load_picture(5, 41 - (s.first + count - 1), 41 - s.first, false);
        int mode = 1, i = s.first, r = 1, c = 1, E2 = 0, highest = kFields * count;
        float value = 0.0f;
        std::string text;
        // An empty page skips the walk but still waits at the key legend.
        E = count > 0 ? 0 : 1;
        while (E == 0) {
            // S05e left 4 here, and it must see 0 to choose the blank drawing.
            E2 = 0;
            S05e(R0, C0, i, r, c, E2, mode, value, text);
            T05e(mode, E2, E, i, r, count, P, c, highest, R0, C0, value, text);
        }
        s.selfweight = 0;
        int word = 1, state = 2, code = 0; // waits on the key legend
        msk::Lmgpma(1, 1, word);
        msk::Endc(state, code);
        E = code == 3 ? -2 : (code == 2 || code == 5) ? -1 : 2;
        if (E == 2)
            ++P;
        else if (E == -1)
            --P;
    } while (P >= 1 && P <= NP && E != -2);
    s.selfweight = 0;
    // The hundreds are replaced, not added to: 305 with k = 1 becomes 105, and the entered loads
    // keep their count.
    m05.count = kept < 100 ? kept + 100 * k : 100 * k + kept % 100;
}

} // namespace qel::input
