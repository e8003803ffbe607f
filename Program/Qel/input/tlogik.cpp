// The rules of the output options' check boxes. A text or graphics mode other than single selection
// fixes the selections of its group; only in single selection are they switched one by one.
#include "Program/Qel/input/tlogik.h"

#include "incl/m02.h"
#include "incl/m07.h"

namespace qel::input {

namespace {

// Switch state 4 on, 3 off, 2 off and greyed, 1 on and greyed.
void box_from_state(int state, int &on, int &greyed) {
    switch (state) {
    case 4:
        on = 1, greyed = 0;
        break;
    case 3:
        on = 0, greyed = 0;
        break;
    case 2:
        on = 0, greyed = 1;
        break;
    case 1:
        on = 1, greyed = 1;
        break;
    default:
        break;
    }
}

int state_from_box(int on, int greyed) {
    if (greyed == 0)
        return on ? 4 : 3;
    return on ? 1 : 2;
}

// One box of a group of four modes toggled; the first of the group goes on when none is left.
void toggle_mode(int p, int first, BoxFlags &on) {
    on(p) = 1 - on(p);
    if (on(p) == 1) {
        for (int b = first; b < first + 4; ++b)
            if (b != p)
                on(b) = 0;
    } else if (on(first) + on(first + 1) + on(first + 2) + on(first + 3) == 0) {
        on(first) = 1;
    }
}

} // namespace

void Pugeta(int mode, BoxFlags &on, BoxFlags &greyed) {
    if (mode == 1) {
        for (int b : {1, 2, 3, 4, 21, 22, 23, 24})
            on(b) = greyed(b) = 0;
        if (m07.text_mode >= 0 && m07.text_mode <= 3)
            on(m07.text_mode + 1) = 1;
        if (m07.graph_mode >= 0 && m07.graph_mode <= 3)
            on(m07.graph_mode + 21) = 1;
        for (int j = 1; j <= 12; ++j)
            box_from_state(m07.text_sel(j), on(j + 4), greyed(j + 4));
        for (int k = 1; k <= 9; ++k)
            box_from_state(m07.graph_sel(k), on(k + 24), greyed(k + 24));
        for (int k = 11; k <= 12; ++k)
            box_from_state(m07.graph_sel(k), on(k + 23), greyed(k + 23));
        return;
    }
    for (int j = 1; j <= 12; ++j)
        m07.text_sel(j) = state_from_box(on(j + 4), greyed(j + 4));
    for (int k = 1; k <= 10; ++k)
        m07.graph_sel(k) = state_from_box(on(k + 24), greyed(k + 24));
    for (int k = 11; k <= 12; ++k)
        m07.graph_sel(k) = state_from_box(on(k + 23), greyed(k + 23));
    m07.text_mode = m07.graph_mode = 10;
    for (int i = 1; i <= 4; ++i) {
        if (on(i) == 1)
            m07.text_mode = i - 1;
        if (on(20 + i) == 1)
            m07.graph_mode = i - 1;
    }
}

void Tlogik(int box, BoxFlags &on, BoxFlags &greyed) {
    (void)greyed;
    const int p = box;
    const int old = p >= 1 && p <= kOutputBoxes ? on(p) : 0;
    const bool design = m02.design == 1;

    if (p >= 1 && p <= 4)
        toggle_mode(p, 1, on);
    if (p >= 21 && p <= 24)
        toggle_mode(p, 21, on);

    // Text selections.
    if (on(4) == 1) {
        if (p >= 5 && p <= 15) {
            on(p) = 1 - old;
            if (p == 11 && on(11) == 1)
                on(12) = 0;
            if (p == 12 && on(12) == 1)
                on(11) = 0;
            if (p == 14 && on(14) == 1)
                on(15) = 0;
            if (p == 15 && on(15) == 1)
                on(14) = 0;
        }
    } else {
        for (int i = 5; i <= 15; ++i) {
            on(i) = 1;
            if (on(1) == 1 && (i == 5 || i == 12 || i == 13 || i == 15))
                on(i) = 0;
            if (i == 8 && !design)
                on(i) = 0;
            if (on(2) == 1 && (i == 11 || i == 14))
                on(i) = 0;
            if (on(3) == 1)
                on(i) = 0;
        }
    }

    // Graphics selections; without design boxes 31 to 33 are left alone.
    if (on(24) == 1) {
        if (p >= 25 && p <= 33)
            on(p) = 1 - old;
    } else {
        const int last = design ? 33 : 30;
        for (int i = 25; i <= last; ++i) {
            on(i) = 1;
            if (on(21) == 1) {
                const bool off =
                    design ? (i == 26 || i == 27 || i == 29 || i == 30 || i == 31) : (i == 26 || i == 27);
                if (off)
                    on(i) = 0;
            }
            if (on(23) == 1)
                on(i) = 0;
        }
    }

    if (p == 34 || p == 35)
        on(p) = 1 - old;
}

} // namespace qel::input
