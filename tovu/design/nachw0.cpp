// Design driver of one construction stage: the forces of the design points, the rounding over
// supports, per design range the six force sets with their deciding points, the moment reduction,
// the section design that fits the section type, and the shear design along the wall. Status codes:
// 0 design done; 1, 2, 3 the section values of the steel section failed (series, size, second
// number); 4 a connection of the steel section failed; 5 its shear network failed; 6 the rounding locations
// do not fit (the design goes on unrounded there); 7 a rectangular design range whose section number matches
// no section row (its sets are not designed, the design goes on); 8 no adequate sheet-pile profile for a
// range without a given one (the design goes on); 10 the moment reduction failed.
#include "incl/aushub.h"
#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/const.h"
#include "incl/grube.h"
#include "incl/quekr.h"
#include "incl/quepr.h"
#include "incl/quere.h"
#include "incl/quesp.h"
#include "incl/rech1.h"
#include "tovu/design/circle.h"
#include "tovu/design/concrete.h"
#include "tovu/design/crack.h"
#include "tovu/design/range_design.h"
#include "tovu/design/sheetpile.h"
#include "tovu/design/stage.h"
#include "tovu/design/steel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tovu {

DesignSeam &design_seam() {
    static DesignSeam seam;
    return seam;
}

namespace {

bool design_point(std::int16_t flags) {
    return (flags & 1) != 0 || (flags & 8) != 0;
}

} // namespace

void Nachw0(std::int16_t &RC) {
    Bemerg &b = bemerg;
    Rech &rh = rech;
    DesignSeam &seam = design_seam();
    if (!seam.suloex)
        throw std::logic_error(
            "Bemessung: die Extremwertsuche der Schnittkraftlinien ist nicht angeschlossen");

    // 1.
    RC = 0;
    const float zlow = aushub.IANZA >= 1 ? grube.ZAL(aushub.INDAH(aushub.IANZA)) : 0.0f;
    b.KMABF = b.KMABS = 0;

    // 2. width factor of the section type
    int type = 1;
    float f = 1;
    ShearNetwork net;
    if (!section_setup(type, f, net, RC))
        return;

    // 3. extremes of the moment and the normal-force line mark further design points
    float fmax = 0;
    seam.suloex(RVec(rh.ZERG), RVec(rh.RMO), rh.NERG, 1, aushub.ZF, IVec(rh.ITSCH), 1, fmax);
    seam.suloex(RVec(rh.ZERG), RVec(rh.RNO), rh.NERG, 1, aushub.ZF, IVec(rh.ITSCH), 0, fmax);

    // 4. forces of the design points
    int k = 0;
    for (int i = 1; i <= rh.NERG; ++i) {
        if (!design_point(rh.ITSCH(i)))
            continue;
        ++k;
        b.SGBEM(k, 1) = bempar.INORM == 1 ? rh.RNO(i) * f : 0.0f;
        b.SGBEM(k, 2) = rh.RMO(i) * f;
        b.SGBEM(k, 3) = rh.RQU(i) * f;
    }

    // 5. rounding over the supports
    if (bemort.IASR != 0) {
        std::int16_t err = 0;
        Vbausr(rh.NERG, MAX_RESULT_POINTS + 1, col(b.SGBEM, 2), RVec(rh.ZERG), IVec(rh.ITSCH), grube.IAL,
               IVec(aushub.INDAH), RVec(rh.PAN), RVec(grube.ZAL), bemort.IASR, RVec(bemort.ZAS),
               RVec(bemort.BASR), 0, err);
        if (err != 0)
            RC = 6;
    }

    // 6.
    float zstart = -grube.ZOWA;
    b.KSPPR = quesp.KFPRO == 0 ? -1 : 1;

    // 7. the design ranges
    for (int r = 1; r <= bemort.IBER; ++r) {
        b.ZBER(r) = -999.9f;
        const int row = type == 2 ? section_row(bemort.IBQ(r)) : 0;
        const float zu = bemort.BZ1(r);

        // 7.2, 7.3 the six force sets of the range
        ForceSets fset{};
        for (int i = 1; i <= 3; ++i) {
            fset(i, 2 * i - 1) = -3.3e38f;
            fset(i, 2 * i) = 3.3e38f;
        }
        bool points = false;
        k = 0;
        for (int i = 1; i <= rh.NERG; ++i) {
            if (!design_point(rh.ITSCH(i)))
                continue;
            ++k;
            if (rh.ZERG(i) < zstart)
                continue;
            if (rh.ZERG(i) > zu)
                break;
            points = true;
            for (int c = 1; c <= 3; ++c) {
                const float v = b.SGBEM(k, c);
                const int smax = 2 * c - 1, smin = 2 * c;
                if (v > fset(c, smax)) {
                    for (int j = 1; j <= 3; ++j)
                        fset(j, smax) = b.SGBEM(k, j);
                    b.ZPS((r - 1) * 6 + smax) = rh.ZERG(i);
                }
                if (v < fset(c, smin)) {
                    for (int j = 1; j <= 3; ++j)
                        fset(j, smin) = b.SGBEM(k, j);
                    b.ZPS((r - 1) * 6 + smin) = rh.ZERG(i);
                }
            }
        }

        // 7.4 moment reduction
        if (points && aushub.KEAM == 1 && aushub.IANZA > 0) {
            std::int16_t err = 0;
            if (zstart <= rh.ZFMAXM && rh.ZFMAXM <= zu) {
                Momabm(fset, static_cast<std::int16_t>(r), zlow, 0, err);
                if (err != 0) {
                    RC = 10;
                    return;
                }
            }
            if (zstart <= rh.ZSMINM && rh.ZSMINM <= zu) {
                Momabm(fset, static_cast<std::int16_t>(r), zlow, 1, err);
                if (err != 0) {
                    RC = 10;
                    return;
                }
            }
        }

        // 7.5, 7.6 the sets, and the sheet-pile profile of the range
        design_range(type, r, row, points, fset, net, RC);
        zstart = zu;
    }

    // 8. shear along the wall
    shear_along_wall(type);
}

} // namespace tovu
