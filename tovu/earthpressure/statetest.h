// Test helpers of the pressure routines of a state: every engine block reset, soil tables per side
// built from rows, and the ordinate of a diagram at a depth.
#pragma once

#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/bettun.h"
#include "incl/boden.h"
#include "incl/const.h"
#include "incl/erddr1.h"
#include "incl/grube.h"
#include "incl/lasten.h"
#include "incl/quepr.h"
#include "incl/rech1.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/blocks.h"
#include "tovu/earthpressure/vec.h"

#include <cmath>
#include <initializer_list>

namespace tovu::test {

inline constexpr double deg = 3.14159265358979323846 / 180.0;

inline void reset_blocks() {
    reset_earthpressure_blocks();
    wasser.WFL = 10.0f;
    wasser.ZW(1) = wasser.ZW(2) = 99.0f;
    aushub.ETA = aushub.ETA2 = 1.0f;
    for (int i = 1; i <= MAX_LAYERS; ++i)
        for (int s = 1; s <= 2; ++s)
            boden.DUR(i, s) = konst.RNULL;
}

struct Layer {
    float dz = 0, phi = 30, gamma = 20, gamma_w = 10, c = 0, dur = -3.3e38f;
    std::int16_t barrier = 0;
    float dela = 0, delp = 0;
};

// The layers of one side, from ZSPEG down; angles in degrees.
inline void layers(int s, std::initializer_list<Layer> rows) {
    int i = 0;
    for (const Layer &l : rows) {
        ++i;
        boden.DZ(i, s) = l.dz;
        boden.PHI(i, s) = static_cast<float>(l.phi * deg);
        boden.GA(i, s) = l.gamma;
        boden.GAW(i, s) = l.gamma_w;
        boden.CA(i, s) = boden.CP(i, s) = l.c;
        boden.DUR(i, s) = l.dur;
        boden.KAW(i, s) = l.barrier;
        boden.DELA(i, s) = static_cast<float>(l.dela * deg);
        boden.DELP(i, s) = static_cast<float>(l.delp * deg);
    }
    boden.IANZS(s) = static_cast<std::int16_t>(i);
}

// Ordinate at depth z (the value below a jump when below is true), 0 outside the diagram.
inline double at(RVec Z, RVec E, int n, double z, bool below = false) {
    for (int i = 1; i < n; ++i) {
        const double z1 = Z(i), z2 = Z(i + 1);
        if (z2 - z1 <= 1e-6)
            continue;
        if (z >= z1 - 1e-6 && z <= z2 + 1e-6) {
            if (below && std::fabs(z - z2) < 1e-6 && i + 1 < n && std::fabs(Z(i + 2) - z2) < 1e-6)
                continue;
            return E(i) + (E(i + 1) - E(i)) * (z - z1) / (z2 - z1);
        }
    }
    return 0.0;
}

// Resultant and its depth by exact integration of the polyline.
inline void resultant(RVec Z, RVec E, int n, double &r, double &zr) {
    double m = 0.0;
    r = 0.0;
    for (int i = 1; i < n; ++i) {
        const double dz = Z(i + 1) - Z(i), a = E(i), b = E(i + 1);
        r += (a + b) / 2 * dz;
        m += dz * (a * (Z(i) + dz / 3) + b * (Z(i) + 2 * dz / 3)) / 2;
    }
    zr = r != 0.0 ? m / r : 0.0;
}

} // namespace tovu::test
