// The design of one design point of a member for one of its design moments: section at the point,
// effective depth by the sign of the moment, section design, the larger reinforcement of the point's
// designs and, with the crack-width check on, the admissible bars of the tension side.
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/forces.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"

#include <algorithm>
#include <cmath>

namespace miravo {

// Turns one moment of a point-table row into top and bottom steel areas. biegbm reads the section
// at the row's abscissa with liqpol, takes the static height by the sign of the moment and calls
// design_section, which forms two stacked rectangles, searches the strain plane and gives the
// areas in cm². The results go into columns 6 and 7 by maximum, so the row's moments may be
// designed in either order, but both columns need a starting value first.
void design_section(Engine &e, const char *head, int typ, double b, double b0, double hh, double d, double m,
                    double h, double hs, SectionDesign &s, double bu, double du) {
    mbreit(typ, b, b0, hh, d, bu, du, m, s.bb, s.dd, s.area);
    s.ms = 0.1 * m;
    // The factor is 1 at h = 0.07 and grows as the slab gets thinner, so there is no jump: h =
    // 0.05 gives 0.15 / 0.13 = 1.15.
    if (h < 0.07)
        s.ms = s.ms * 0.15 / (h + 0.08); // thin slab
    if (e.cmrv.test_print)
        listing_fmt(e, head, {typ, s.bb(1), s.bb(2), s.dd(1), s.dd(2), h, hs});
    // MN/m² times 100 gives 10 kN/m², the unit that goes with ms in 10 kNm. The concrete strength
    // is passed negative, as compression.
    biebem(e, s.bb, s.dd, h, hs, -e.cbems.betar * 100, e.cbems.betasb * 100, s.ms, s.as1, s.as2, s.eps, s.kx,
           s.kz, s.fail);
    s.as1 = std::fabs(s.as1 * 10000);
    s.as2 = std::fabs(s.as2 * 10000);
}

void biegbm(Engine &e, int k, WTable &w, int row, int n, CrackRecord &riss, int col) {
    Trc(e, "biegbm");
    const double m = w(row, col);
    if (m == 0 || empty_moment(m)) {
        Trcret(e);
        return;
    }
    double b = 0, hh = 0, b0 = 0, d = 0, hso = 0, hsu = 0, bu = 0, du = 0;
    int typ = 0;
    liqpol(e, k, n, w(row, 1), b, hh, b0, d, typ, hso, hsu, bu, du);
    if (typ == 5) {
        Trcret(e);
        return;
    }
    // A moment of 0 or more pulls the bottom, so the bottom edge distance is taken off; the other
    // one places the compression steel. Both are in cm.
    const double h = m >= 0 ? hh - hsu * 0.01 : hh - hso * 0.01;
    const double hs = m >= 0 ? hso * 0.01 : hsu * 0.01;
    SectionDesign s;
    design_section(e, "(1X,'TYP B1 B2 D1 D2 H HS',I3,6F10.4)", typ, b, b0, hh, d, m, h, hs, s, bu, du);
    const double as1 = s.as1, as2 = s.as2, ms = s.ms, kz = s.kz, area = s.area;
    const int fail = s.fail;
    if (e.cmrv.test_print)
        listing_fmt(e, "(1X,'FELD X B1 B2 D1 D2 MS FE FES EPS(1-2)KX KZ',/,(1X,I3,1X,12F6.2))",
                    {k, w(row, 1), b, b0, hh, d, ms, as1, as2, s.eps(1), s.eps(2), s.kx, kz});
    if (fail >= 1)
        mrverr(e, -5001);
    // as1 is the tension steel and as2 the compression steel, so they change sides with the sign
    // of the moment.
    const double top = m >= 0 ? as2 : as1, bottom = m >= 0 ? as1 : as2;
    w(row, 6) = std::max(w(row, 6), top);
    w(row, 7) = std::max(w(row, 7), bottom);
    if (e.cbieg.risse) {
        constexpr double kCrack = 6.9999998807907104; // the single-precision 0.7 / 0.1
        const double ratio = 100.0 / (area * 10000);
        // ms is already a tenth of m, so the factor yields 0.7 m: m = -100 gives -70. The min here
        // and the max below each keep the larger magnitude against column 8.
        const double m_top = m < 0 ? std::min(ms * kCrack, w(row, 8)) : 0.0;
        const double m_bottom = m >= 0 ? std::max(ms * kCrack, w(row, 8)) : 0.0;
        const double z = h * kz * 100;
        int d1 = 0, d2 = 0, s1 = 0, s2 = 0;
        Riss(e, k, w(row, 1), w(row, 8), hh * 100, hso, hsu, top, top * ratio, m_top, 0.0, z, bottom,
             bottom * ratio, m_bottom, 0.0, z, hh * 100 - hso, hh * 100 - hsu, d1, d2, s1, s2);
        if (m >= 0) {
            // Diameter and spacing are replaced together, so the record holds a pair from one
            // design.
            if (d2 > riss(3)) {
                riss(3) = d2;
                riss(4) = s2;
            }
        } else if (d1 > riss(1)) {
            riss(1) = d1;
            riss(2) = s1;
        }
    }
    Trcret(e);
}

} // namespace miravo
