// One trial calculation of the wall for the current toe level: the load line on the wall with a
// depth grid fine enough for every jump of pressure, subgrade and result, the resultant of the earth
// resistance below the zero point, then beam solutions alternating with the bedding iteration until
// the subgrade along the wall agrees with the deflection line.
#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/bettun.h"
#include "incl/erddr1.h"
#include "incl/grube.h"
#include "incl/lasten.h"
#include "incl/rech1.h"
#include "incl/tovucm.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/numerics.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/statics/progress.h"
#include "tovu/statics/statics.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tovu {

namespace {

constexpr float same_depth = 0.001f;

PassHook &pass_hook() {
    static PassHook h;
    return h;
}

// The load line on the union of its grid and another diagram's, its own values kept.
bool refine(RVec ZL, RVec QL, std::int16_t &NL, RVec Z, RVec E, std::int16_t N) {
    if (N <= 0)
        return true;
    plat::Arr<std::int16_t, 200> mark{};
    std::int16_t ierr = 0;
    Polso1(200, Z, E, N, ZL, QL, NL, -1, 2, ZL, QL, NL, IVec(mark), ierr);
    return ierr == 0;
}

// Makes depth d a point of the load line (value interpolated); returns its index, 0 when full.
int insert_depth(RVec ZL, RVec QL, std::int16_t &NL, float d) {
    for (int i = 1; i <= NL; ++i)
        if (std::fabs(ZL(i) - d) < same_depth)
            return i;
    if (NL >= 200)
        return 0;
    int p = 1;
    while (p <= NL && ZL(p) < d)
        ++p;
    float v = 0.0f;
    if (p > 1 && p <= NL) {
        float x = d;
        std::int16_t ierr = 0;
        Lcross(ZL(p - 1), QL(p - 1), 0.0f, ZL(p), QL(p), 0.0f, 1, x, v, ierr);
    } else if (p > NL) {
        v = QL(NL);
    } else {
        v = QL(1);
    }
    for (int i = NL; i >= p; --i) {
        ZL(i + 1) = ZL(i);
        QL(i + 1) = QL(i);
    }
    ZL(p) = d;
    QL(p) = v;
    ++NL;
    return p;
}

} // namespace

float bedding_reference_level() {
    if (erddru.KER == 0 || (erddru.KER == 2 && aushub.KATYP < 2))
        return aushub.ZLN;
    return grube.KW == 2 ? aushub.ZAUS(2) - std::fmin(berme.DH(2), 0.0f) : aushub.ZAUS(2) - berme.DH(2);
}

// STATUS 0 computed; 1 a line operation failed; 2 and codes above 1000 from the load line; 4 the
// toe lies too shallow for a free toe (ZF moved to the zero point); 11 more than 50 passes; 17 the
// mobilised resistance exceeds the admissible one; other codes of the beam model and the iteration.
void Rechs(std::int16_t &STATUS, RVec ZL, RVec QL, std::int16_t &NL, plat::Arr<std::int16_t, 2> &SWITCHES) {
    STATUS = 0;
    const bool first = SWITCHES(1) == 0;
    float remembered = 0.0f;
    if (first)
        for (int i = 1; i <= bettun.NBET; ++i)
            if (bettun.CBET(i) < 0.01f)
                remembered = bettun.ZBET(i);

    // Load line.
    std::int16_t extra = 0;
    Hdruk(0, ZL, QL, NL, extra, STATUS);
    if (STATUS == 2 || STATUS > 1000)
        return;
    if (STATUS != 0) {
        STATUS = 1;
        return;
    }
    bool ok = erddru.KVED == 2 || refine(ZL, QL, NL, col(erddru.ZDR, 1), col(erddru.EDR, 1), erddru.NDR(1));
    ok = ok && refine(ZL, QL, NL, col(erddru.ZWI, 2), col(erddru.EWI, 2), erddru.NWI(2));
    for (int i = 1; ok && i <= lasten.IANZLE + lasten.IANZLS(1) && i <= MAX_LOADS; ++i)
        ok = refine(ZL, QL, NL, col(erddru.ZLA, i), col(erddru.ELA, i), erddru.NLA(i));
    if (!ok) {
        STATUS = 1;
        return;
    }

    // Resultant of the earth resistance below the zero point and the depth of the rigid bearing.
    if (rech.KFF == 4) {
        rech.ZTEPH = aushub.ZF;
        rech.EPH = 0.0f;
    } else if (aushub.ZLN + 0.03f < aushub.ZF) {
        if (insert_depth(ZL, QL, NL, aushub.ZLN) == 0) {
            STATUS = 1;
            return;
        }
        float x =
            grube.KW == 2 ? aushub.ZAUS(2) - std::fmin(berme.DH(2), 0.0f) : aushub.ZAUS(2) - berme.DH(2);
        if (grube.KW != 2 &&
            (aushub.KF == 3 ||
             (erddru.KE != 3 && (erddru.KER == 0 || (erddru.KER == 2 && aushub.KATYP == 1))))) {
            x = aushub.ZLN;
            float r = 0.0f;
            Result(col(erddru.ZWR, 2), col(erddru.EWR, 2), erddru.NWR(2), aushub.ZLN, aushub.ZF, r, rech.ZSPW,
                   STATUS);
            if (STATUS != 0)
                return;
            rech.EPH = -r;
        }
        rech.ZTEPH = erddru.KEWR == 1 ? x + (aushub.ZF - x) * erddru.FEWR : rech.ZSPW;
    } else if (rech.KFF == 0) {
        aushub.ZF = aushub.ZLN + remembered;
        STATUS = 4;
        return;
    } else {
        rech.EPH = 0.0f;
        rech.ZTEPH = aushub.ZF;
    }

    // A double point at the excavation level lets the pressure jump there.
    if (grube.KW == 2 && erddru.KER == 0 && erddru.KUML == 1) {
        const float d = aushub.ZAUS(2) - std::fmin(berme.DH(2), 0.0f);
        const int p = insert_depth(ZL, QL, NL, d);
        if (p == 0 || (p < NL && ZL(p + 1) > d + same_depth && NL >= 200)) {
            STATUS = 1;
            return;
        }
        if (p < NL && ZL(p + 1) > d + same_depth) {
            for (int i = NL; i >= p; --i) {
                ZL(i + 1) = ZL(i);
                QL(i + 1) = QL(i);
            }
            ++NL;
        }
    }
    for (int i = 1; i <= extra && i <= 10; ++i) {
        if (insert_depth(ZL, QL, NL, rech.ZINFUE(i)) == 0) {
            STATUS = 1;
            return;
        }
    }
    rech.ITSCH.fill(0);

    // Bedded wall: the bedding line's depths become absolute once per state.
    if (bettun.NBETTI(2) > 0) {
        if (first) {
            const float ref = bedding_reference_level();
            for (int i = 1; i <= bettun.NBET; ++i) {
                bettun.ZBET(i) = std::fmin(bettun.ZBET(i) + ref, 99.0f);
                bettun.INDBET(i) = 1;
            }
        }
        plat::Arr<std::int16_t, 200> mark{};
        std::int16_t ierr = 0;
        Polso0(200, ZL, QL, IVec(rech.ITSCH), NL, RVec(bettun.ZBET), RVec(bettun.CBET), IVec(bettun.INDBET),
               bettun.NBET, 1, 2, 0, ZL, QL, IVec(rech.ITSCH), NL, IVec(mark), ierr);
        if (ierr != 0) {
            STATUS = 1;
            return;
        }
    }
    if (bettun.KBIT(1) == 1) {
        std::int16_t ierr = 0;
        Ewikl(1, ierr);
        if (ierr != 0) {
            STATUS = 1;
            return;
        }
        const float eta2 = aushub.ETA2 != 0.0f ? aushub.ETA2 : 1.0f;
        for (int i = 1; i <= erddru.NWI(1); ++i)
            erddru.EWI(i, 1) *= aushub.ETA / eta2;
        rech.JSED = 0;
        plat::Arr<std::int16_t, 200> mark{};
        std::int16_t n1 = erddru.NWI(1);
        Polso1(NMAX_SIDE, col(erddru.ZWI, 1), col(erddru.EWI, 1), n1, ZL, QL, NL, -2, 1, col(erddru.ZWI, 1),
               col(erddru.EWI, 1), n1, IVec(mark), ierr);
        erddru.NWI(1) = n1;
        if (ierr != 0) {
            STATUS = 1;
            return;
        }
    }

    // Passes of beam solution and bedding iteration.
    for (std::int16_t pass = 1;; ++pass) {
        if (pass > 50) {
            STATUS = 11;
            return;
        }
        if (pass >= 2 && pass_hook())
            pass_hook()(pass);
        Traere(STATUS, ZL, QL, NL, 0);
        // A front at its limit along the whole embedded length leaves the wall without hold: the
        // bedding has run away, it is not a fault of the model.
        if (STATUS == 9 && statics_run.cap.n > 0)
            STATUS = CODE_DEFLECTION;
        if (STATUS != 0)
            return;
        if (bettun.KBIT(1) == 0 && bettun.KBIT(2) == 0)
            return;
        if (bettun.NBET <= 0)
            Polini(RVec(bettun.ZBET), RVec(bettun.CBET), bettun.NBET);
        {
            plat::Arr<std::int16_t, 200> mark{};
            std::int16_t ierr = 0;
            Polso1(200, RVec(bettun.ZBET), RVec(bettun.CBET), bettun.NBET, ZL, QL, NL, 1, 0,
                   RVec(bettun.ZBET), RVec(bettun.CBET), bettun.NBET, IVec(mark), ierr);
            if (ierr != 0) {
                STATUS = 1;
                return;
            }
        }
        if (bettun.KBIT(2) == 1 && (aushub.IANZA == 0 || (aushub.IANZA == 1 && grube.KK == 0))) {
            STATUS = 0;
            const bool excess =
                rech.AVORH - 0.01f > rech.AZUL || (grube.KW == 2 && rech.AVORHW - 0.01f > rech.AZULW);
            if (excess) {
                STATUS = 17;
                // the toe search of a bedded free toe needs the settled state of every trial
                if (grube.KK != 1 && grube.KK != 2 && rech.KFF != 2 && rech.KFF != 3 && aushub.IANZA == 0 &&
                    !statics_run.toe_search)
                    return;
            }
        }
        std::int16_t stop = 0, ierr = 0;
        Betit(pass, ZL, QL, NL, stop, ierr);
        if (ierr != 0) {
            STATUS = ierr;
            return;
        }
        if (stop == 1)
            return;
    }
}

PassHook set_pass_hook(PassHook h) {
    return std::exchange(pass_hook(), std::move(h));
}

} // namespace tovu
