// Beams for the tests of the geometry masks of the input program.
#pragma once

#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "incl/m03.h"

namespace qel::input::test {

// The defaults of a new input, then n variable spans of 6 m, each on its own T-beam cross-section
// (number = span) with a web 30 cm wide, 60 cm high and a flange 15 cm thick and 120 cm wide, every
// end on the span's own section, no haunch.
inline void variable_tees(int n) {
    reset_qel0123_blocks();
    Rddfts();
    m03.n = n;
    m03.nq = n;
    for (int s = 1; s <= n; ++s) {
        m03.length(s) = 6.0f;
        m03.kind(s) = 1;
        m03.cs(s) = m03.cs_l(s) = m03.cs_r(s) = s;
        m03.used(s) = s;
        m03.type(s) = 3;
        m03.b0(s) = 30.0f;
        m03.d(s) = 60.0f;
        m03.t_top(s) = 15.0f;
        m03.b_top(s) = 120.0f;
    }
}

} // namespace qel::input::test
