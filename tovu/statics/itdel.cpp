// Vertical equilibrium of the wall: the downward forces (anchors, vertical loads, active earth
// pressure, for a clamped toe the inclined toe force) must be carried by the upward component of the
// earth resistance with a required safety. Where the resistance's wall friction mobilises more than
// needed, its angles are reduced step by step and the sub-step is computed again.
#include "incl/boden.h"
#include "incl/const.h"
#include "incl/rech1.h"
#include "tovu/statics/statics.h"

#include <cmath>

namespace tovu {

namespace {

constexpr float tiny = 0.0001f;

// Finished: the toe force's inclination becomes the wall friction of the toe layer on side 1.
void finish(std::int16_t KVIT, std::int16_t KF, std::int16_t KVOR, std::int16_t KW, float F,
            std::int16_t &REPEAT) {
    rech.KV = 1;
    if (KF == 3 && (KVOR == 1 || (KVIT >= 0 && KW != 2)) && rech.ISC >= 1 && rech.ISC <= MAX_LAYERS) {
        boden.DELPA(rech.ISC, 1) = boden.DELP(rech.ISC, 1);
        boden.DELP(rech.ISC, 1) = rech.DELPC;
    }
    REPEAT = 0;
    rech.FAKA = F;
}

} // namespace

// STATUS 5 after 30 iterations. A resistance without a vertical or horizontal component (PV or PH
// of 0) cannot be iterated: the check ends with the safety it has (none when PV is 0).
void Itdel(std::int16_t KVIT, std::int16_t KF, std::int16_t KVOR, std::int16_t &REPEAT, std::int16_t KW,
           float ETAZV, std::int16_t KIND, std::int16_t &STATUS) {
    REPEAT = 1;
    STATUS = 0;
    float F = 1.0f;
    if (KIND == 2) {
        REPEAT = 0;
        rech.FAKA = 1.0f;
        return;
    }
    const bool first = rech.KITDEL == 0;
    if (first)
        rech.KVDIR = 0;
    float V = rech.SVA + rech.SVL + rech.EAV;
    float PH = rech.EPH, PV = rech.EPV, C = rech.HC;
    const int isc = rech.ISC;
    const bool toe_layer = isc >= 1 && isc <= MAX_LAYERS;
    if (KF == 3 && rech.HC < -tiny && KVIT >= 0 && KW != 2 && toe_layer) {
        C = 0.5f * rech.HC;
        PH = rech.EPH + C;
        PV = rech.EPV + std::tan(boden.DELP(isc, 2)) * C;
    }
    float N = PV + V;
    const bool toe_force = KF == 3 && C < -tiny && toe_layer;
    float &F0 = statics_run.F0;

    if (first) {
        if (N == 0.0f) {
            finish(KVIT, KF, KVOR, KW, F, REPEAT);
            return;
        }
        if (N > 0.0f) {
            rech.KVDIR = 1;
            F0 = ETAZV < konst.RNULLT ? (KVOR == 1 ? 1.0f : 1.5f) : ETAZV;
            rech.ETAV = F0;
            if (toe_force) {
                float d = std::atan((F0 * V + PV) / C);
                const float lim = KVOR == 1 ? -2.0f / 3.0f * boden.PHI(isc, 1) : -boden.PHI(isc, 1);
                rech.DELPC = std::fmax(d, lim);
                rech.VC = -std::tan(rech.DELPC) * C;
            } else {
                rech.VC = rech.DELPC = 0.0f;
            }
            rech.KV = 0;
            if (KF == 3 && (KVOR == 1 || (KVIT >= 0 && KW != 2)) && toe_layer) {
                boden.DELPA(isc, 1) = boden.DELP(isc, 1);
                boden.DELP(isc, 1) = rech.DELPC;
            }
            REPEAT = 0;
            rech.FAKA = F;
            return;
        }
        rech.KVDIR = -1;
        F0 = ETAZV < konst.RNULLT ? 1.0f : ETAZV;
    }

    if (toe_force) {
        rech.DELPC = std::atan((PV * F0 + V) / C);
        if (first && boden.PHI(isc, 1) / 3.0f > rech.DELPC) {
            rech.VC = -std::tan(rech.DELPC) * C;
            finish(KVIT, KF, KVOR, KW, F, REPEAT);
            return;
        }
        rech.DELPC = boden.PHI(isc, 1) / 3.0f;
        rech.VC = -std::tan(rech.DELPC) * C;
        V += rech.VC;
        N += rech.VC;
    } else {
        rech.VC = rech.DELPC = 0.0f;
    }

    if (PV == 0.0f) {
        rech.ETAV = konst.RNULL;
        finish(KVIT, KF, KVOR, KW, F, REPEAT);
        return;
    }
    rech.ETAV = V / -PV;
    if (std::fabs(rech.ETAV - F0) < 0.005f || KVIT != 1 || V == 0.0f || std::fabs(N) / std::fabs(V) < tiny) {
        finish(KVIT, KF, KVOR, KW, F, REPEAT);
        return;
    }
    rech.KITDEL = static_cast<std::int16_t>(rech.KITDEL + 1);
    if (rech.KITDEL >= 30) {
        STATUS = 5;
        finish(KVIT, KF, KVOR, KW, F, REPEAT);
        return;
    }
    const float mobilised = PH != 0.0f ? std::atan(-PV * F0 / PH) : 0.0f;
    if (mobilised == 0.0f) {
        finish(KVIT, KF, KVOR, KW, F, REPEAT);
        return;
    }
    F = std::atan(V / PH) / mobilised;
    if (rech.KITDEL > 2) {
        if (!(F != 0.0f && rech.FAKA > 1.0f / F))
            F = (F + 1.0f) / 2.0f;
        if (std::fabs(F - 1.0f) < 0.002f) {
            finish(KVIT, KF, KVOR, KW, F, REPEAT);
            return;
        }
    }
    for (int i = 1; i <= boden.IANZS(2); ++i) {
        float d = boden.DELP(i, 2) * F;
        if (F < 0.0f)
            d = 0.0f;
        if (std::fabs(d) > 2.0f / 3.0f * boden.PHI(i, 2))
            d = -2.0f / 3.0f * boden.PHI(i, 2);
        boden.DELP(i, 2) = d;
    }
    rech.FAKA = F;
}

} // namespace tovu
