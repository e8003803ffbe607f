// The skip rules of the input masks. Each rule tests the step the rules before it have left, so a
// move passes over every mask that the beam's switches leave out.
#include "Program/Qel/input/nextmask.h"

#include "incl/m02.h"
#include "incl/m03.h"

namespace qel::input {

namespace {

struct StepRow {
    int mask;
    int group;
};

// Steps 1..12: general data, spans with/without design, haunches with/without design, openings,
// elevation and plan, supports, loads from self-weight, loads, calculation and output options.
constexpr StepRow kSteps[kMaskSteps] = {{2, 1},  {3, 2}, {31, 2}, {32, 2}, {33, 2}, {34, 2},
                                        {35, 2}, {4, 3}, {51, 4}, {5, 4},  {6, 5},  {7, 6}};

} // namespace

SequenceSwitches sequence_switches() {
    SequenceSwitches s;
    s.design = m02.design;
    s.haunch = m03.haunch;
    s.openings = m02.openings;
    s.selfweight = m02.selfweight;
    s.picture = m02.picture;
    for (int q = 1; q <= m03.nq && q <= 15; ++q) {
        const int k = m03.used(q);
        if (k >= 1 && k <= 15 && m03.type(k) != 7)
            s.geometry = 1;
    }
    return s;
}

int mask_of_step(int k) {
    return k >= 1 && k <= kMaskSteps ? kSteps[k - 1].mask : 0;
}

int group_of_mask(int mask) {
    for (const StepRow &r : kSteps)
        if (r.mask == mask)
            return r.group;
    return 0;
}

int next_step(int k, int e, const SequenceSwitches &s) {
    if (e == -1) {
        k -= 1;
        if (k == 9 && s.selfweight == 0)
            k = 8;
        if (k == 7)
            k = 6;
        if (k == 6 && s.openings == 0)
            k = 5;
        if (k == 5 && s.haunch == 0)
            k = 3;
        if (k == 5 && s.design == 1)
            k = 4;
        if (k == 4 && s.design == 0)
            k = 3;
        if (k == 4 && s.haunch == 0)
            k = 3;
        if (k == 3 && s.design == 1)
            k = 2;
        if (k == 2 && s.design == 0)
            k = 1;
    } else if (e == 2) {
        k += 1;
        if (k == 2 && s.design == 0)
            k = 3;
        if (k == 3 && s.design == 1)
            k = 4;
        if (k == 4 && s.design == 0)
            k = 5;
        if (k == 4 && s.haunch == 0)
            k = 6;
        if (k == 5 && s.haunch == 0)
            k = 6;
        if (k == 5 && s.design == 1)
            k = 6;
        if (k == 6 && s.openings == 0)
            k = 7;
        if (k == 7 && s.geometry == 0)
            k = 8;
        if (k == 7 && s.picture == 0)
            k = 8;
        if (k == 9 && s.selfweight == 0)
            k = 10;
    }
    return k;
}

} // namespace qel::input
