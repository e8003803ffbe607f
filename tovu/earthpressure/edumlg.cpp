// Redistribution of the earth pressure of one state: the classical pressure down to the lower end
// of the range is replaced by a figure governed by the support levels that carries the same force,
// the loads that take part are added, and the earth resistance is worked into the result.
#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/bettun.h"
#include "incl/erddr1.h"
#include "incl/grube.h"
#include "incl/lasten.h"
#include "incl/rech1.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/fehler.h"
#include "tovu/earthpressure/pressure.h"

#include <cmath>

namespace tovu {

namespace {

constexpr float tol = 0.001f;

using Work = WorkDiagram<DIAGRAM_POINTS>;

void store(Work &w, plat::Arr<float, DIAGRAM_POINTS> &z, plat::Arr<float, DIAGRAM_POINTS> &e,
           std::int16_t &n) {
    copy_diagram(w.Z(), w.E(), w.n, RVec(z), RVec(e), n);
}

// Part of w below zc added to t (t += w cut below zc); nothing when w ends above zc.
void add_below(Work &t, RVec z, RVec e, std::int16_t n, float zc, std::int16_t &ierr) {
    if (n <= 0 || z(n) <= zc + tol)
        return;
    Work b;
    Cut(z, e, n, zc, 1, DIAGRAM_POINTS, b.Z(), b.E(), b.n, ierr);
    if (ierr == 0)
        combine(t.Z(), t.E(), t.n, b.Z(), b.E(), b.n, 2, DIAGRAM_POINTS, ierr);
}

// The redistribution figure of KC into w, from the earth pressure w holds down to zcut.
void figure(Work &w, float zcut, float zlow2, std::int16_t &ierr) {
    plat::Arr<float, 4> &zum = aushub.ZUM;
    plat::Arr<float, 4> f{};
    for (int i = 1; i <= 4; ++i)
        f(i) = aushub.FUM(i);
    const std::int16_t kc = aushub.KC;
    if (kc == 1 || kc == 2) {
        // The diagram itself down to ZUM(2), held on to ZUM(3), then falling to the foot.
        zum(4) = aushub.ZF;
        if (kc == 2 && std::fabs(zum(2)) <= tol)
            zum(2) = zum(3);
        cut_above(w.Z(), w.E(), w.n, zum(2), DIAGRAM_POINTS, ierr);
        if (ierr != 0 || w.n == 0)
            return;
        const float last = w.e(w.n);
        if (w.n + 2 > DIAGRAM_POINTS) {
            ierr = 1751;
            return;
        }
        if (std::fabs(zum(3) - zum(2)) > tol) {
            ++w.n;
            w.z(w.n) = zum(3);
            w.e(w.n) = last;
        }
        ++w.n;
        w.z(w.n) = aushub.ZF;
        w.e(w.n) = (1.0f - f(1)) * last;
        cut_above(w.Z(), w.E(), w.n, zlow2, DIAGRAM_POINTS, ierr);
        return;
    }
    std::int16_t kind = 1;
    int n = 4;
    switch (kc) {
    case 3:
        if (aushub.IANZA <= 0) {
            ierr = 1752; // the figure hangs on the supports
            return;
        }
        zum(2) = grube.ZAL(aushub.INDAH(1));
        f(2) = 1;
        if (aushub.IANZA > 1) {
            zum(3) = grube.ZAL(aushub.INDAH(aushub.IANZA));
            zum(4) = zlow2;
            f(3) = 1;
        } else {
            zum(3) = zlow2;
            n = 3;
        }
        break;
    case 4:
        zum(4) = zlow2;
        f(1) = 0;
        f(2) = f(3) = 1;
        f(4) = aushub.FUM(1);
        break;
    case 5:
        kind = 0;
        zum(2) = zlow2;
        f(1) = 1;
        break;
    case 6:
        kind = 0;
        zum(4) = zlow2;
        f(2) = 1;
        f(3) = aushub.FUM(1);
        f(4) = 1;
        break;
    default:
        zum(4) = zlow2;
        break;
    }
    // The area is taken of the figure as drawn: the three-point figure and the rectangle leave the
    // depths beyond their last point out, whatever the stage input holds there.
    plat::Arr<float, 4> zu = zum;
    if (n == 3) {
        zu(4) = zu(3);
        f(4) = f(3);
    }
    if (kc == 5)
        zu(3) = zu(4) = zu(2);
    float force = 0.0f, zr = 0.0f;
    Result(w.Z(), w.E(), w.n, 0.0f, zcut, force, zr, ierr);
    if (ierr == 7501) {
        force = 0.0f;
        ierr = 0;
    }
    if (ierr != 0)
        return;
    if (std::fabs(figure_area(kind, zu, f)) <= 1e-6f) {
        ierr = 1753; // coinciding depths: no figure can carry the force
        return;
    }
    float e0 = 0.0f;
    Umlage(kind, force, zu, f, e0);
    w.n = 0;
    auto add = [&](float z, float e) {
        ++w.n;
        w.z(w.n) = z;
        w.e(w.n) = e;
    };
    if (kc == 5) {
        add(zu(1), f(1) * e0);
        add(zu(2), f(1) * e0);
    } else if (kc == 6) {
        for (int i = 1; i <= 3; ++i)
            if (std::fabs(zu(i + 1) - zu(i)) > tol) {
                add(zu(i), f(i) * e0);
                add(zu(i + 1), f(i) * e0);
            }
    } else {
        for (int i = 1; i <= n; ++i)
            if (i == n || kc == 4 || std::fabs(zu(i + 1) - zu(i)) > tol)
                add(zu(i), f(i) * e0);
    }
}

} // namespace

float figure_area(std::int16_t KIND, plat::Arr<float, 4> &ZUM, plat::Arr<float, 4> &F) {
    if (KIND == 0)
        return (ZUM(2) - ZUM(1)) * F(1) + (ZUM(3) - ZUM(2)) * F(2) + (ZUM(4) - ZUM(3)) * F(3);
    return ((ZUM(2) - ZUM(1)) * F(1) + (ZUM(3) - ZUM(1)) * F(2) + (ZUM(4) - ZUM(2)) * F(3) +
            (ZUM(4) - ZUM(3)) * F(4)) /
           2.0f;
}

void Umlage(std::int16_t KIND, float FORCE, plat::Arr<float, 4> &ZUM, plat::Arr<float, 4> &F, float &E0) {
    E0 = FORCE / figure_area(KIND, ZUM, F);
}

void Edumlg(std::int16_t MODE, std::int16_t &IRES, std::int16_t &IERR) {
    IERR = 0;
    IRES = 0;
    std::int16_t r = erddru.KER;
    if (erddru.KER == 2)
        r = aushub.KATYP == 2 ? 1 : 0;
    const int side1_loads = lasten.IANZLE + lasten.IANZLS(1);
    const bool loads = side1_loads > 0;
    const bool soldier = grube.KW == 2;
    float zc = aushub.ZAUS(2) - berme.DH(2);
    if (soldier && berme.DH(2) >= 0.0f)
        zc = aushub.ZAUS(2);
    auto fail = [&] {
        Fehler(IERR);
        return;
    };

    // 1. The net diagram without the resistance, and its zero point.
    const std::int16_t lflag = MODE == 0 && aushub.KATYP != 2 && aushub.KC >= 1 ? 1 : 0;
    Work w;
    Npunkt(lflag, MODE, zc, 1, w.E(), w.Z(), w.n, IERR);
    if (IERR != 0) {
        IERR = 2;
        return;
    }
    if (MODE == 0)
        erddru.NULG = erddru.NNULG = 0;
    // 3.-4. Cut depth and lower end of the range.
    float zcut = 0.0f;
    if (aushub.KATYP == 2)
        zcut = r == 0 ? zc : aushub.ZF;
    else
        zcut = r == 1 ? aushub.ZF : (soldier ? zc : aushub.ZLN);
    // A figure that reaches the wall foot replaces the earth pressure down to the foot. Cut at the
    // zero point it would lose the pressure below it, which the resistance handling takes out of the
    // load once more, so the wall would seem held by its own earth pressure there.
    if (erddru.KUML == 2 && !soldier && aushub.KATYP != 2)
        zcut = aushub.ZF;
    float zlow = aushub.ZLN;
    if (soldier) {
        aushub.ZLN = zc;
        zlow = zc;
    }
    if (erddru.KUML == 2)
        zlow = aushub.ZF;
    float zlow2 = zlow;
    // 5. Tension removed where asked for.
    if (erddru.KEN == 1) {
        Ekoh(w.E(), w.Z(), w.n, IRES, IERR);
        if (IERR != 0)
            return fail();
    }
    if (MODE == 0)
        store(w, erddru.ZDRUSV, erddru.EDRUSV, erddru.NDRUSV);

    if (erddru.KUML != 0 || soldier) {
        const bool with_figure = aushub.KC >= 1 && aushub.KATYP != 2;
        if (!with_figure) {
            if (soldier && MODE != 2) {
                cut_above(w.Z(), w.E(), w.n, zcut, DIAGRAM_POINTS, IERR);
                if (IERR != 0)
                    return fail();
                if (MODE == 0)
                    store(w, erddru.ZDNULG, erddru.EDNULG, erddru.NNULG);
            }
        } else {
            if (wasser.ISTR != 0 && erddru.NDDS(1) > 0)
                combine(w.Z(), w.E(), w.n, col(erddru.ZDS, 1), col(erddru.EDS, 1), erddru.NDDS(1), 2,
                        DIAGRAM_POINTS, IERR);
            if (IERR != 0)
                return fail();
            if (erddru.KUML == 1 && !soldier) {
                // The range ends at the zero point of the net pressure with water and resistance.
                Work t = w;
                if (aushub.KNUL > 1)
                    add_water(w.Z(), w.E(), w.n, IERR);
                const bool full = aushub.KNUL == 1 || aushub.KNUL == 3;
                auto scale = [&](float f) {
                    for (int i = 1; i <= erddru.NWI(2); ++i)
                        erddru.EWI(i, 2) *= f;
                    if (wasser.ISTR != 0)
                        for (int i = 1; i <= erddru.NDDS(2); ++i)
                            erddru.EDS(i, 2) *= f;
                };
                if (full)
                    scale(aushub.ETA);
                if (IERR == 0)
                    add_resistance(w.Z(), w.E(), w.n, -2, IERR);
                if (IERR == 0)
                    Nulpkt(w.Z(), w.E(), w.n, 2, aushub.ZF, zlow2, IERR);
                if (full)
                    scale(1.0f / aushub.ETA);
                if (IERR != 0)
                    return fail();
                zcut = zlow2;
                if (aushub.KNUL > 1) {
                    Work d = w;
                    combine(d.Z(), d.E(), d.n, t.Z(), t.E(), t.n, -2, DIAGRAM_POINTS, IERR);
                    std::int16_t nc = 0;
                    if (IERR == 0)
                        Ekoh(d.E(), d.Z(), d.n, nc, IERR);
                    if (IERR == 0) {
                        copy_diagram(d.Z(), d.E(), d.n, RVec(wasser.ZWD), RVec(wasser.DWD), wasser.NWD);
                        combine(w.Z(), w.E(), w.n, d.Z(), d.E(), d.n, -2, DIAGRAM_POINTS, IERR);
                    }
                    if (IERR != 0)
                        return fail();
                }
            }
            cut_above(w.Z(), w.E(), w.n, zcut, DIAGRAM_POINTS, IERR);
            if (IERR != 0)
                return fail();
            if (MODE == 0)
                store(w, erddru.ZDNULG, erddru.EDNULG, erddru.NNULG);
            figure(w, zcut, zlow2, IERR);
            if (IERR != 0)
                return fail();
            if (MODE == 0) {
                Work u;
                Polini(u.Z(), u.E(), u.n);
                if (w.n > 0)
                    combine(u.Z(), u.E(), u.n, w.Z(), w.E(), w.n, 2, DIAGRAM_POINTS, IERR);
                if (IERR != 0)
                    return fail();
                store(u, erddru.ZDULG, erddru.EDULG, erddru.NULG);
            }
            if (erddru.KUML == 1 && aushub.KC > 2 && !soldier && MODE == 0 && zlow - zlow2 > tol) {
                add_below(w, RVec(erddru.ZDNULG), RVec(erddru.EDNULG), erddru.NNULG, zlow2, IERR);
                if (IERR == 0)
                    cut_above(RVec(erddru.ZDNULG), RVec(erddru.EDNULG), erddru.NNULG, zlow2, DIAGRAM_POINTS,
                              IERR);
                if (IERR != 0)
                    return fail();
            }
        }
        if (aushub.KATYP != 2 || with_figure) {
            // 7. The pressure kept for the listing.
            if (MODE == 0) {
                if (erddru.KUML == 2 || soldier) {
                    store(w, erddru.ZDRUSV, erddru.EDRUSV, erddru.NDRUSV);
                } else if (erddru.KUML == 1) {
                    Work v = w;
                    if (aushub.ZF > zlow2)
                        add_below(v, RVec(erddru.ZDRUSV), RVec(erddru.EDRUSV), erddru.NDRUSV, zlow2, IERR);
                    if (IERR != 0)
                        return fail();
                    store(v, erddru.ZDRUSV, erddru.EDRUSV, erddru.NDRUSV);
                }
            }
            // 8. The loads that take part in the redistributed state.
            if (erddru.KUML > 0 && aushub.KC > 0 && erddru.KVED != 2) {
                if (loads)
                    for (int k = 1; k <= side1_loads; ++k) {
                        const int g = lasten.LAGR(k);
                        if (g == 0 || erddru.NLA(k) == 0)
                            continue;
                        const bool skip = lasten.LGULG(g) == 0 &&
                                          (((aushub.KEL == 1 || aushub.KC == 2) && lasten.LART(k) == 1) ||
                                           (aushub.KEL == 0 && aushub.KC != 2));
                        if (skip)
                            continue;
                        combine(w.Z(), w.E(), w.n, col(erddru.ZLA, k), col(erddru.ELA, k), erddru.NLA(k), 2,
                                DIAGRAM_POINTS, IERR);
                        if (IERR == 0 && MODE == 0)
                            combine(RVec(erddru.ZDRUSV), RVec(erddru.EDRUSV), erddru.NDRUSV,
                                    col(erddru.ZLA, k), col(erddru.ELA, k), erddru.NLA(k), 2, DIAGRAM_POINTS,
                                    IERR);
                        if (IERR != 0)
                            return fail();
                    }
                if (soldier)
                    cut_above(w.Z(), w.E(), w.n, aushub.ZLN, DIAGRAM_POINTS, IERR);
                if (IERR == 0)
                    cut_above(w.Z(), w.E(), w.n, aushub.ZF, DIAGRAM_POINTS, IERR);
                if (IERR != 0)
                    return fail();
                if (erddru.KUML == 1 && !soldier && aushub.KEL == 1 && r == 0 && loads) {
                    const float zs = aushub.ZLN;
                    Work t;
                    Npunkt(0, MODE, zc, 0, t.E(), t.Z(), t.n, IERR);
                    if (IERR != 0) {
                        IERR = 2;
                        return;
                    }
                    if (aushub.ZLN > zs + tol) {
                        cut_above(w.Z(), w.E(), w.n, zs, DIAGRAM_POINTS, IERR);
                        if (IERR == 0)
                            add_below(w, t.Z(), t.E(), t.n, zs, IERR);
                        if (IERR != 0)
                            return fail();
                    }
                }
            }
            // 9. The given pressure as a lower bound.
            if (erddru.KVED == 3 && erddru.NDVOR > 0) {
                combine(w.Z(), w.E(), w.n, RVec(erddru.ZDVOR), RVec(erddru.EDVOR), erddru.NDVOR, 3,
                        DIAGRAM_POINTS, IERR);
                if (IERR != 0)
                    return fail();
            }
        }
    }
    // 10.-11. The result, and the resistance worked into it.
    store(w, erddru.ZDU, erddru.EDU, erddru.NDU);
    if (MODE == 0)
        store(w, erddru.ZDRZ, erddru.EDRZ, erddru.NDRZ);
    // With subgrade in front the listing shows the pressure as the wall takes it.
    if (MODE != 2) {
        Ewiuml(r, IERR);
        if (IERR == 0 && bettun.NBETTI(2) > 0)
            copy_diagram(RVec(erddru.ZDU), RVec(erddru.EDU), erddru.NDU, RVec(erddru.ZDRUSV),
                         RVec(erddru.EDRUSV), erddru.NDRUSV);
    }
}

void Ewiuml(std::int16_t R, std::int16_t &IERR) {
    IERR = 0;
    RVec zu = RVec(erddru.ZDU), eu = RVec(erddru.EDU);
    auto resist = [&](std::int16_t mode) {
        if (IERR == 0 && erddru.NWI(2) > 0)
            combine(zu, eu, erddru.NDU, col(erddru.ZWI, 2), col(erddru.EWI, 2), erddru.NWI(2), mode,
                    DIAGRAM_POINTS, IERR);
    };
    auto net = [&](std::int16_t mode) {
        if (IERR == 0 && erddru.NWR(2) > 0)
            combine(zu, eu, erddru.NDU, col(erddru.ZWR, 2), col(erddru.EWR, 2), erddru.NWR(2), mode,
                    DIAGRAM_POINTS, IERR);
    };
    const bool soldier = grube.KW == 2, no_figure = aushub.KC == 0;
    // A clamped toe takes the net resistance below the zero point as load down to the foot: the
    // clamp then carries only the substitute force, and its moment vanishes at the clamping depth.
    // Without it the load would end at the zero point and the foot moment could never vanish. The
    // toe of a partial fixity, given between the free and the clamped toe, does the same: without
    // the resistance the wall would stand on its anchor and toe alone, beyond the free toe's forces.
    const bool partial_toe = aushub.KF == 3 && aushub.ESPG < 1.0f && rech.KFF == 2;
    const bool kew0 = aushub.KEW == 0 && rech.KFF != 3 && !partial_toe;
    if (R == 0 && erddru.KUML == 1) {
        (soldier || no_figure) ? resist(-2) : net(2);
        if (kew0)
            (soldier || erddru.KE == 3) ? resist(2) : net(-2);
    } else if (R == 0) {
        if (!(soldier && aushub.KEW != 1)) {
            resist(-2);
            if (kew0)
                erddru.KE == 3 ? resist(2) : net(-2);
        }
    } else if (erddru.KUML == 1) {
        (soldier || no_figure) ? resist(-2) : net(2);
        if (kew0)
            (soldier || no_figure || erddru.KE == 3) ? resist(2) : net(-2);
    } else if (aushub.KEW == 1) {
        resist(-2);
        if (IERR == 0 && aushub.KC != 0) {
            Nulpkt(zu, eu, erddru.NDU, 2, aushub.ZF, aushub.ZLN, IERR);
            if (IERR == 7603) {
                IERR = 1;
                return;
            }
            if (IERR == 0)
                Cut(zu, eu, erddru.NDU, aushub.ZLN, 1, DIAGRAM_POINTS, col(erddru.ZWR, 2), col(erddru.EWR, 2),
                    erddru.NWR(2), IERR);
        }
    }
    if (IERR != 0)
        Fehler(IERR);
}

} // namespace tovu
