// The design of one design range, shared by the stage design and the design for the envelope: the
// section type with its width factor (and the section values of a steel section), and the design of
// the six force sets of a range by section type with the sheet-pile profile of the range.
#include "tovu/design/range_design.h"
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
#include "tovu/design/sheetpile.h"
#include "tovu/design/stage.h"
#include "tovu/design/steel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tovu {

// The row of block quere with section number NUMBER (the first match), 0 when there is none.
int section_row(std::int16_t number) {
    for (int i = 1; i <= MAX_SECTIONS; ++i)
        if (quere.IQNR(i) == number && (quere.IQ == 0 || i <= quere.IQ))
            return i;
    return 0;
}

namespace {

constexpr float TOL = 0.0001f;

std::int16_t min_mode() {
    switch (bempar.IMINB) {
    case 0:
        return 2;
    case 1:
        return 1;
    case 2:
        return 0;
    default:
        return bempar.IMINB;
    }
}

// Rectangular section: bending design, ratios, crack check of one force set.
void design_rectangle(int e, int row, int r, float n, float m) {
    Bemerg &b = bemerg;
    const float area = quere.BK(row) * quere.DW(row);
    if (bempar.IBIE != 0) {
        BemplbOut o;
        Bemplb(bempar.BETAR / 0.85f, 1, bempar.BETAS, 1, bempar.ESTAHL / 1000, quere.BK(row), 0,
               quere.DW(row), 0, quere.DBA(row), quere.DBI(row), quere.ISYM(row), min_mode(), n, m,
               bempar.RNU1, bempar.RNU2, 3.5f, 5, 1, 1, 1, o);
        b.ASBA(e) = o.ASA;
        b.ASBI(e) = o.ASI;
        b.ASSA(e) = o.ASSA;
        b.ASSI(e) = o.ASSI;
        b.XBEM(e) = o.X;
        b.EPSA(e) = o.EPSA;
        b.EPSI(e) = o.EPSI;
        b.EPSB(e) = o.EPSB;
        b.ZHEB(e) = o.Z;
        b.IBST(e) = o.IST;
        if (o.IST > 1 && o.IST <= 10)
            return; // failed: no ratios, no crack check
        if (o.A > 0) {
            b.MUES(e) = (o.ASSA + o.ASSI) / (o.A * 100);
            b.MUEB(e) = (o.ASA + o.ASI) / (o.A * 100);
        }
        b.ZBER(r) = std::max(b.ZBER(r), b.ZHEB(e));
    } else {
        b.ASBA(e) = b.ASBI(e) = 0; // no bending design in this stage: the check starts from the bars present
    }
    if (bempar.IRIS != 0) {
        VbrissOut c;
        Vbriss(n, m, static_cast<std::int16_t>(row), b.ASBA(e), b.ASBI(e), c);
        b.ASKA(e) = c.ASKA;
        b.ASKI(e) = c.ASKI;
        b.NRIL(e) = c.NRIL;
        b.MRIL(e) = c.MRIL;
        b.NRIZ(e) = c.NRIZ;
        b.MRIZ(e) = c.MRIZ;
        b.DSRI(e) = c.DS;
        b.SSRI(e) = c.SS;
        b.WKRI(e) = c.WK;
        b.IRST(e) = c.ERR;
        if (area > 0)
            b.MUEK(e) = (c.ASKA + c.ASKI) / (area * 100);
    }
}

// Steel section: the stresses of one force set (N, 0, Q, 0, M, 0); the points of the six extreme
// records go from principal into section coordinates.
void design_steel(const ShearNetwork &net, int s, float n, float m, float q) {
    const float f[6] = {n, 0, q, 0, m, 0};
    Qusp(net, s, f);
    Quepr &p = quepr;
    const float phi = p.PHIH * konst.PI / 180, c = std::cos(phi), sn = std::sin(phi);
    for (auto *rec : {&p.SMAX, &p.SMIN, &p.TMAX, &p.S1MAX, &p.S2MIN, &p.SVMAX}) {
        const float eta = (*rec)(2, s), zeta = (*rec)(3, s);
        (*rec)(2, s) = eta * c - zeta * sn + p.YS;
        (*rec)(3, s) = eta * sn + zeta * c + p.ZS;
    }
}

// Circular section: bending design of one pile for one force set. The minimum rule is that of the
// input's minimum-reinforcement choice, as for rectangles; the sector angle of the input is the full
// angle, the design takes its half.
void design_circle(int e, int r, float n, float m) {
    Bemerg &b = bemerg;
    const Quekr &k = quekr;
    KreisrOut o;
    Kreisr(k.RA, 0, k.RBWA, 0, k.RBWH, k.SEKT / 2, bempar.BETAR * 1000 / 0.85f, 1, bempar.ESTAHL,
           bempar.BETAS * 1000, 1, bempar.EPSBM, bempar.EPSBZD, bempar.EPSBD, bempar.EPSEM, bempar.EPSG, n,
           k.ISEKT == 1 ? std::fabs(m) : m, bempar.RNU1, bempar.RNU2, 0, 0, min_mode(), 1, k.ASGB, o);
    b.ASBA(e) = o.AS;
    b.XBEM(e) = o.X;
    b.EPSA(e) = o.EPSS;
    b.EPSB(e) = o.EPSB;
    b.ZHEB(e) = o.D;
    b.IBST(e) = o.IST;
    if (o.IST > 1 && o.IST != 4)
        return;
    b.ASBG(e) = o.AS + 2 * konst.PI * k.RBWA * k.ASGB;
    b.MUES(e) = b.ASBG(e) / (konst.PI * k.RA * k.RA * 100);
    b.ASBA(e) = o.AS / (k.RBWH * k.SEKT); // the design refuses a sector without length (status 7)
    b.EPSA(e) *= 1000;
    b.EPSB(e) *= 1000;
    if (o.IST != 4)
        b.ZBER(r) = std::max(b.ZBER(r), b.ZHEB(e));
}

} // namespace

bool section_setup(int &type, float &f, ShearNetwork &net, std::int16_t &RC) {
    type = bempar.IQTYP >= 1 && bempar.IQTYP <= 4 ? bempar.IQTYP : 1;
    f = 1;
    if (type == 1)
        f = quekr.BLB;
    else if (type == 2)
        f = quere.BL(1);
    if (type == 4) { // the section values of the steel section first
        f = quepr.ABST;
        std::int16_t code = 0;
        Quwsre(code);
        if (code != 0) {
            RC = code;
            return false;
        }
        for (int c = 1; c <= quepr.ISV; ++c) {
            Qusvb(c, code);
            if (code != 0) {
                RC = 4;
                return false;
            }
        }
        Quschu(net, code);
        if (code != 0) {
            RC = 5;
            return false;
        }
    }
    return true;
}

void design_range(int type, int r, int row, bool points, const ForceSets &fset, const ShearNetwork &net,
                  std::int16_t &RC) {
    Bemerg &b = bemerg;
    const Rech &rh = rech;
    // the sets
    if (type == 2 && row == 0 && points)
        RC = 7;
    for (int s = 1; s <= 6; ++s) {
        const int e = (r - 1) * 6 + s;
        b.KPS(e) = 1;
        if (!points) {
            b.KPS(e) = 0;
            continue;
        }
        b.IQPS(e) = static_cast<std::int16_t>(row);
        const float n = fset(1, s), m = fset(2, s);
        b.NPS(e) = n;
        b.MPS(e) = m;
        b.QPS(e) = fset(3, s);
        if ((type <= 3 && s > 4) || std::fabs(n) + std::fabs(m) < TOL || (type == 2 && row == 0)) {
            b.KPS(e) = 0;
            continue;
        }
        if (type == 2)
            design_rectangle(e, row, r, n, m);
        else if (type == 1 && bempar.IBIE != 0)
            design_circle(e, r, n, m);
        else if (type == 4)
            design_steel(net, s, n, m, fset(3, s));
    }

    // sheet pile: one profile per range
    if (type == 3) {
        const int p =
            quesp.KFPRO == 0 || (quesp.KFPRO == 1 && bemort.IBQ(r) == quesp.IZFR + 1) ? 0 : bemort.IBQ(r);
        const int e1 = (r - 1) * 6 + 1;
        plat::Arr<std::int16_t, 4> kps{};
        plat::Arr<float, 4> nn{}, mm{}, sig{};
        for (int j = 1; j <= 4; ++j) {
            kps(j) = b.KPS(e1 + j - 1);
            nn(j) = b.NPS(e1 + j - 1);
            mm(j) = b.MPS(e1 + j - 1);
        }
        std::int16_t flag = -1;
        Vspund(kps, nn, mm, rh.WMAX, bempar.SIGZ(1), rh.EI / 1000, bempar.ESTAHL / 1000,
               static_cast<std::int16_t>(p), b.NSPPR, flag, sig);
        for (int j = 1; j <= 4; ++j)
            b.SSRI(e1 + j - 1) = sig(j);
        if (flag == 0)
            b.KSPPR = 0;
        if (p == 0 && b.NSPPR <= 0)
            RC = 8;
    }
}

void shear_along_wall(int type) {
    const Rech &rh = rech;
    if (bempar.ISCHU != 0 && type <= 2) {
        const float zt = aushub.KF == 3 ? aushub.ZF : rh.ZTEPH;
        // the shear design writes a spare slot after the last point: it works on copies
        plat::Arr<float, MAX_RESULT_POINTS + 1> zerg{};
        plat::Arr<std::int16_t, MAX_RESULT_POINTS + 1> itsch{};
        for (int i = 1; i <= rh.NERG; ++i) {
            zerg(i) = rh.ZERG(i);
            itsch(i) = rh.ITSCH(i);
        }
        Vbschu(rh.NERG, rh.NANZDR, RVec(zerg), IVec(itsch), zt);
    }
}

} // namespace tovu
