// Statics of one sub-step of an excavation stage: the toe level of the wall is searched by trial
// calculations of the whole wall until the residual of the trial vanishes (free toe: the bearing
// force below the zero point equals the admissible resistance; clamped toe: the foot moment), or a
// given toe level is taken; then the results of the sub-step are completed.
#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/bettun.h"
#include "incl/boden.h"
#include "incl/const.h"
#include "incl/elemcm.h"
#include "incl/erddr1.h"
#include "incl/glloes.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/numerics.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/water.h"
#include "tovu/statics/segment.h"
#include "tovu/statics/statics.h"

#include <cmath>

namespace tovu {

namespace {

constexpr std::int16_t zero_shear = 8;

// Work state of one call of Schnre.
struct Search {
    std::int16_t trials = 0, phase = 1, restarts = 0, pass = 0, no_embedment = 0, saved_kf = -1;
    std::int16_t pending = 0, count = 0;
    float step = 0.0f, L1 = 0.0f, tol = 0.001f, eps = 0.0f;
    float zf_clamped = 0.0f, zq0_clamped = 0.0f, zf_free = 0.0f;
    float ra = 0.0f, rprev = 0.0f, d = 0.0f;
    plat::Arr<float, 200> z{}, q{};
    std::int16_t n = 0;
    plat::Arr<std::int16_t, 2> switches{};
    std::int16_t rechs_status = 0;
    // Bedded free toe: the shallowest toe at which the bedding held the wall and the deepest at
    // which it did not (-1 none yet).
    float zf_held = -1.0f, zf_short = -1.0f, toe_step = 0.5f;
};

// A bedded free toe is fixed to this bracket; the steps down to the first held toe grow to at most
// the largest step.
constexpr float toe_bracket = 0.01f, largest_toe_step = 2.0f;

void copy_subgrade_table(Search &s) {
    bettun.WVOR.fill(0.0f);
    bettun.CBET.fill(0.0f);
    bettun.NBET = bettun.NBETTI(2);
    for (int i = 1; i <= bettun.NBETTI(2); ++i) {
        bettun.ZBET(i) = bettun.ZBETTI(i, 2);
        bettun.CBET(i) = bettun.BETTI(i, 2);
    }
    statics_run.cap.clear();
    s.switches(1) = 0; // the next trial makes the table's depths absolute
}

// The first trial moves 0.01 below the deeper water level when it would fall between two levels.
void water_rule(Search &s) {
    if (wasser.ISTR == 0)
        return;
    float w1 = wasser.ZW(1) >= 99.0f ? 0.0f : wasser.ZW(1);
    float w2 = wasser.ZW(2) >= 99.0f ? 0.0f : wasser.ZW(2);
    const float lo = std::fmin(w1, w2), hi = std::fmax(w1, w2), next = aushub.ZF + s.step;
    if (next > lo - 0.001f && next < hi + 0.001f)
        s.step = hi + 0.01f - aushub.ZF;
}

void start_search(Search &s) {
    s.trials = 0;
    s.phase = 1;
    switch (rech.KFF) {
    case 1:
    case 2:
    case 4:
        s.step = std::fmax(aushub.ZF - s.L1, 0.01f);
        aushub.ZF = s.L1;
        return;
    case 3:
        aushub.ZF = s.L1;
        s.step = 0.01f;
        break;
    default:
        aushub.ZF = s.L1;
        s.step = 0.5f;
        if (bettun.NBET > 0)
            aushub.ZF = s.L1 + 1.0f;
        break;
    }
    water_rule(s);
}

void support_setup(Search &s) {
    if (aushub.KFED == 1) {
        statics_run.switched = 0;
        for (int i = 1; i <= grube.IAL; ++i)
            rech.KCAN(i) = 0;
        if (bettun.KBIT(1) == 1)
            for (int i = 1; i <= aushub.IANZA; ++i)
                if (grube.CAL(aushub.INDAH(i)) > 0.0f)
                    rech.KCAN(aushub.INDAH(i)) = 1;
    }
    copy_subgrade_table(s);
    s.L1 = aushub.ZAUS(2) - berme.DH(2);
    if (grube.KW == 2 && berme.DH(2) > 0.0f)
        s.L1 = aushub.ZAUS(2);
    rech.KEWW = aushub.KEW;
    rech.KFF = aushub.KF;
}

// Deepest side-1 layer bottom between the previous trial level and the current one.
void layer_snap(Search &s) {
    const float previous = aushub.ZF - s.step;
    float bottom = berme.ZSPEG, best = -1e30f;
    for (int i = 1; i <= boden.IANZS(1); ++i) {
        bottom += boden.DZ(i, 1);
        if (bottom <= aushub.ZF && bottom >= previous + 0.001f)
            best = bottom;
    }
    if (best > previous + 0.01f) {
        s.step = best - previous;
        aushub.ZF = best;
    }
}

// The bedding of a trial holds the wall: it settled, and at the toe the soil's law is below its
// limit (a toe that moves back where the front gives nothing there is no limit either).
bool bedding_holds(std::int16_t rechs_status) {
    if (rechs_status != 0 && rechs_status != 17)
        return false;
    return !front_bedding(aushub.ZF, -1).at_limit;
}

// How far the force of support J, held at its preset displacement, departs from what its spring
// allows (0 when it may stay held). A force above the preload stretches the spring. A force below it
// cannot be held either: the preload pushes the wall back until the spring has given up the
// difference (F = P + k w), so a prestressed support with a stiffness unloads along its spring.
float preload_departure(int j) {
    const float excess = rech.PAN(j) - rech.PFED(j);
    if (excess > 0.0f)
        return excess;
    if (grube.CAL(j) > 0.0f && rech.PFED(j) > 0.0f)
        return -excess;
    return 0.0f;
}

// A free toe without bedding stands on the resistance below the zero point; a toe force of 0 or
// less means the toe would have to pull, and the wall has no equilibrium with the resistance.
bool toe_pulls() {
    if (aushub.KF > 1 || bettun.NBETTI(2) != 0 || grube.KW == 2 || rech.KFF == 4)
        return false;
    return glloes.AUFLK(2 * glloes.IKNOT - 3) <= 0.0;
}

void trial_data(Search &s) {
    s.n = 0;
    s.z.fill(0.0f);
    s.q.fill(0.0f);
    rech.ITSCH.fill(0);
}

} // namespace

bool results_exist(std::int16_t status) {
    return status == 0 || status == 2 || status == 7 || status == 8 || status == 17;
}

// Status: 0 computed; 2 clamped toe given up (computed as a free toe); 3 clamped toe without supports;
// 6 soldier piles without admissible resistance; 7 the existing resistance exceeds the admissible;
// 8 no embedment needed; 17 as 7 from the bedding; 50 more than 50 trials; CODE_NO_TOE no depth at
// which the bedding holds a free toe; CODE_TOE_PULLS the free toe's force is 0 or less; 60 no load line;
// every other code (1, 5, 9, 10, 11, the limit codes and the codes of the routines called) a failure. The
// no-embedment flag never hides a failure, and a given-up clamp (2) is not cleared by a later routine that
// succeeds.
void Schnre(std::int16_t &STATUS, std::int16_t KIND) {
    STATUS = 0;
    Search s;
    statics_run.toe_search = false;
    struct SearchEnd {
        ~SearchEnd() { statics_run.toe_search = false; }
    } search_end; // on every way out
    Mtol(s.eps);
    rech.KWEIS = grube.KVOR == 2 && grube.KW == 2 ? 2 : 1;
    if (rech.JSWA == 0 || rech.JSED == 0)
        erddru.IFROE = 0;
    rech.JSEW = 0;
    elemcm.QW.fill(0.0f);
    elemcm.QW(5) = rech.EI;
    elemcm.TR.fill(0.0f);
    elemcm.TR(3, 1) = elemcm.TR(1, 2) = elemcm.TR(2, 3) = 1.0f;
    elemcm.MODE = 1;
    Stroer();
    for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= boden.IANZS(j); ++i)
            boden.DELP(i, j) = boden.DELPA(i, j);
    s.pass = aushub.KF == 3 && aushub.ESPG < 1.0f ? 1 : 0;
    rech.KITDEL = 0;

    auto fail = [&](std::int16_t code) { STATUS = code; };
    enum class Go { restart_setup, restart_search, next_trial, recompute, after_search };
    Go go = Go::restart_setup;

    for (;;) {
        switch (go) {
        case Go::restart_setup:
            support_setup(s);
            [[fallthrough]];
        case Go::restart_search:
            start_search(s);
            [[fallthrough]];
        case Go::next_trial:
            if (++s.trials > 50)
                return fail(50);
            aushub.ZF += s.step;
            if (rech.KFF == 0 && bettun.NBET > 0) {
                rech.KFF = 1;
                s.saved_kf = aushub.KF;
                aushub.KF = 1;
                statics_run.toe_search = true;
                trial_data(s);
                copy_subgrade_table(s);
            }
            if ((rech.KFF == 0 || rech.KFF == 3 || (rech.KFF == 1 && s.saved_kf == 0)) && s.pending == 0)
                layer_snap(s);
            [[fallthrough]];
        case Go::recompute: {
            s.n = 0; // the trial builds its load line afresh
            std::int16_t st = 0;
            Rechs(st, RVec(s.z), RVec(s.q), s.n, s.switches);
            s.switches(1) = 1;
            s.rechs_status = st;
            if (st == 2)
                return fail(60);
            if (st == 4) {
                s.pending = 4;
                s.step = s.trials > 25 ? 0.4f : 0.2f;
                go = Go::next_trial;
                continue;
            }
            // A bedding that cannot settle (11) or runs away (CODE_DEFLECTION) leaves a solved wall:
            // the search goes on, and the last trial's code decides the status.
            // In the search of a bedded free toe a wall without hold (9) is a toe too short as well.
            if (st == 9 && statics_run.toe_search)
                s.rechs_status = st = CODE_DEFLECTION;
            if (st != 0 && st != 11 && st != 17 && st != CODE_DEFLECTION)
                return fail(st);
            s.pending = 0;
            // A bedding that did not settle leaves run-away secant moduli: the next trial starts again
            // from the input table instead of inheriting them.
            if (st == 11 || st == CODE_DEFLECTION)
                copy_subgrade_table(s);
            // Prestressed supports: the one whose force departs most from its preload becomes elastic.
            if (aushub.KFED != 0 && bettun.KBIT(1) != 1) {
                int best = 0;
                float excess = 0.0f;
                for (int i = 1; i <= aushub.IANZA; ++i) {
                    const int j = aushub.INDAH(i);
                    const float d = preload_departure(j);
                    if (rech.KCAN(j) != 1 && d > excess) {
                        excess = d;
                        best = j;
                    }
                }
                if (best > 0) {
                    rech.KCAN(best) = 1;
                    ++statics_run.switched;
                    if (bettun.KBEW != 0 || bettun.KBAUS != 0) {
                        int m = 0;
                        for (int i = 1; i <= s.n; ++i) {
                            const bool inner = i != 1 && i != s.n;
                            if (rech.ITSCH(i) == 8 || (inner && rech.ITSCH(i) == 2))
                                continue;
                            ++m;
                            bettun.ZBET(m) = bettun.ZBET(i);
                            bettun.CBET(m) = bettun.CBET(i);
                            bettun.INDBET(m) = static_cast<std::int16_t>(rech.ITSCH(i) & ~zero_shear);
                        }
                        bettun.NBET = static_cast<std::int16_t>(m);
                    }
                    go = Go::recompute;
                    continue;
                }
            }
            for (int i = 1; i <= s.n; ++i)
                rech.ITSCH(i) = static_cast<std::int16_t>(rech.ITSCH(i) & ~64);
            if (rech.KFF == 1 || rech.KFF == 2 || rech.KFF == 4) {
                go = Go::after_search;
                continue;
            }
            if (s.phase == 1)
                s.tol = std::fmin(std::fabs(rech.DAFI) / 100.0f, 0.1f);
            if (std::fabs(rech.DAFI) < s.tol) {
                go = Go::after_search;
                continue;
            }
            if (s.phase == 1) {
                s.ra = rech.DAFI;
                s.phase = 2;
                if (rech.DAFI >= 0.0f && rech.KFF == 3) {
                    if (aushub.IANZA == 0)
                        return fail(3);
                    aushub.KF = 0;
                    rech.KFF = 0;
                    s.pass = 0;
                    STATUS = 2;
                    go = Go::restart_search;
                    continue;
                }
                if (rech.DAFI < 0.0f && rech.KFF == 0) {
                    if (rech.KWEIS != 1) {
                        go = Go::after_search;
                        continue;
                    }
                    if (++s.restarts == 1) {
                        s.trials = 0;
                        s.phase = 1;
                        aushub.ZF = s.L1;
                        s.step = 0.25f;
                        water_rule(s);
                        go = Go::next_trial;
                        continue;
                    }
                    s.no_embedment = 8;
                    go = Go::after_search;
                    continue;
                }
            }
            Refal(s.ra, s.rprev, rech.DAFI, s.d, s.step, s.phase, s.count);
            go = std::fabs(s.step) > s.eps ? Go::next_trial : Go::after_search;
            continue;
        }
        case Go::after_search:
            break;
        }

        // After the search.
        if (grube.KW == 2 && rech.KFF == 0) {
            rech.DAFI = rech.AVORHW - rech.AZULW;
            if (std::fabs(rech.AZULW) < 0.001f)
                return fail(6);
            if (rech.DAFI >= s.tol) {
                rech.KWEIS = 2;
                s.no_embedment = 0;
                if (rech.DAFI / rech.AZULW < 0.01f) {
                    s.phase = 1;
                    go = Go::recompute;
                } else {
                    s.phase = 2;
                    s.ra = rech.DAFI;
                    Refal(s.ra, s.rprev, rech.DAFI, s.d, s.step, s.phase, s.count);
                    go = std::fabs(s.step) > s.eps ? Go::next_trial : Go::after_search;
                    if (go == Go::after_search)
                        go = Go::next_trial;
                }
                continue;
            }
        }
        std::int16_t callee = 0;
        if (s.pass == 1) {
            if (bettun.NBET == 0) {
                Aufsch(1, RVec(s.z), RVec(s.q), s.n, callee);
                if (callee != 0)
                    return fail(callee);
            }
            s.zq0_clamped = rech.ZQ0;
            s.zf_clamped = aushub.ZF;
            s.pass = 2;
            rech.KFF = 0;
            rech.KEWW = 1;
            go = Go::restart_search;
            continue;
        }
        if (s.pass == 2) {
            s.zf_free = aushub.ZF;
            s.pass = 3;
            rech.KFF = 2;
            aushub.ZF = s.zf_free - aushub.ESPG * (s.zf_free - s.zf_clamped);
            go = Go::restart_search;
            continue;
        }
        if (bettun.NBET == 0) {
            Aufsch(1, RVec(s.z), RVec(s.q), s.n, callee);
            if (callee != 0)
                return fail(callee);
        }
        if (rech.KFF != 3)
            rech.ZQ0 = aushub.ZF;
        if (s.pass == 3) {
            rech.ZQ0 = std::fmin((1.0f - aushub.ESPG) * s.zf_free + aushub.ESPG * s.zq0_clamped, aushub.ZF);
            rech.AVORH = rech.AZUL;
            if (grube.KW == 2) {
                const float X = static_cast<float>(glloes.AUFLK(2 * glloes.IKNOT - 1));
                rech.AVORH = rech.AZULW + rech.DELE + (1.0f - aushub.ESPG) * X + 0.5f * aushub.ESPG * X;
                rech.AVORHW = rech.AVORH - rech.DELE - 0.5f * aushub.ESPG * X;
            }
        }
        if (rech.KFF == 1 && s.saved_kf == 0 && bettun.NBET > 0) {
            rech.KFF = 0;
            aushub.KF = 0;
            // A bedded free toe is the shallowest one at which the bedding settles with the toe
            // itself below its limit: higher up the wall would turn about a point of the toe with the
            // whole embedment at its limit, a mechanism and no state of the wall. The criterion holds
            // or fails monotonically with the depth, so the toe is bracketed and halved; every trial
            // starts from the input moduli, so that its state does not depend on the trials before.
            const bool held = bedding_holds(s.rechs_status);
            if (held && (s.zf_held < 0.0f || aushub.ZF < s.zf_held))
                s.zf_held = aushub.ZF;
            if (!held && aushub.ZF > s.zf_short)
                s.zf_short = aushub.ZF;
            float next = aushub.ZF;
            if (s.zf_held < 0.0f || s.zf_short < 0.0f) {
                next = s.zf_held < 0.0f ? aushub.ZF + s.toe_step
                                        : std::fmax(aushub.ZF - s.toe_step, s.L1 + toe_bracket);
                s.toe_step = std::fmin(2.0f * s.toe_step, largest_toe_step);
            } else if (s.zf_held - s.zf_short > toe_bracket + 0.0005f) {
                next = 0.5f * (s.zf_held + s.zf_short);
            } else {
                next = s.zf_held;
            }
            if (!held || std::fabs(next - aushub.ZF) > 0.0005f) {
                if (s.trials >= 50)
                    return fail(CODE_NO_TOE);
                s.step = next - aushub.ZF;
                rech.KFF = 1;
                aushub.KF = 1;
                trial_data(s);
                copy_subgrade_table(s);
                go = Go::next_trial;
                continue;
            }
            statics_run.toe_search = false;
        }
        if (statics_run.ZFLIM != 0.0f && aushub.ZF > statics_run.ZFLIM) {
            aushub.ZF = statics_run.ZFLIM;
            statics_run.ZFLIM = 0.0f;
            aushub.KF = 1;
            rech.KFF = 1;
            s.pass = 0;
            s.step = std::fmax(aushub.ZF - s.L1, 0.01f);
            go = Go::restart_setup;
            continue;
        }

        if (s.pass == 0 && toe_pulls())
            return fail(CODE_TOE_PULLS);

        // Results of the sub-step.
        rech.NERG = s.n;
        for (int i = 1; i <= s.n; ++i) {
            rech.ZERG(i) = s.z(i);
            rech.HDRUCU(i) = s.q(i);
        }
        if (rech.JSED == 0) {
            Lasber(callee);
            if (callee != 0)
                return fail(callee);
        }
        float fmax = 0.0f;
        if (bettun.NBET > 0) {
            Suloex(RVec(rech.ZERG), RVec(rech.RMO), rech.NERG, 1, rech.ZERG(rech.NERG), IVec(rech.ITSCH), 0,
                   fmax);
            Suloex(RVec(rech.ZERG), RVec(rech.RQU), rech.NERG, 1, rech.ZERG(rech.NERG), IVec(rech.ITSCH), 0,
                   fmax);
            if (bettun.KBIT(1) == 0 && bettun.KBIT(2) == 0) {
                plat::Arr<float, 200> dummy{};
                plat::Arr<std::int16_t, 200> mark{};
                Polso1(200, RVec(bettun.ZBET), RVec(bettun.CBET), bettun.NBET, RVec(rech.ZERG), RVec(dummy),
                       rech.NERG, 1, 0, RVec(bettun.ZBET), RVec(bettun.CBET), bettun.NBET, IVec(mark),
                       callee);
                if (callee != 0)
                    return fail(1);
                if (bettun.NBET > rech.NERG) {
                    int m = 0;
                    for (int i = 1; i <= bettun.NBET && m < rech.NERG; ++i)
                        if (std::fabs(bettun.ZBET(i) - rech.ZERG(m + 1)) < 0.001f) {
                            ++m;
                            bettun.ZBET(m) = bettun.ZBET(i);
                            bettun.CBET(m) = bettun.CBET(i);
                        }
                    bettun.NBET = rech.NERG;
                }
            }
            if ((bettun.KBIT(1) == 0 && bettun.KBIT(2) == 0) || s.rechs_status == 17)
                for (int i = 1; i <= rech.NERG; ++i)
                    bettun.PBET(i) = rech.RWW(i) * bettun.CBET(i) / 1000.0f;
            // Along the front line the pressure is the one the statics carried: the soil's law at
            // the deflection of the state, not a secant modulus of an earlier pass.
            for (int i = 1; i <= rech.NERG; ++i)
                if (front_bedding(rech.ZERG(i)).inside) {
                    double modulus = 0.0, fixed = 0.0;
                    float w0 = 0.0f;
                    bedding_law(rech.ZERG(i), bettun.CBET(i), modulus, fixed);
                    Vorver(rech.ZERG(i), 1.0f, w0);
                    bettun.PBET(i) =
                        static_cast<float>(modulus * (rech.RWW(i) - 1000.0f * w0) / 1000.0 + fixed);
                }
            for (int i = 1; i <= rech.NERG; ++i)
                if (rech.ZERG(i) >= s.L1 + 0.001f && (rech.ITSCH(i) & zero_shear) && rech.RMO(i) < -0.001f) {
                    rech.ZQ0 = rech.ZERG(i);
                    break;
                }
        }
        std::int16_t repeat = 0;
        Summv(repeat, callee, KIND);
        if (callee != 0)
            return fail(callee);
        if (repeat == 1) {
            rech.JSEW = 0;
            go = Go::restart_setup;
            continue;
        }
        Suloex(RVec(rech.ZERG), RVec(rech.RNO), rech.NERG, 1, rech.ZERG(rech.NERG), IVec(rech.ITSCH), 0,
               fmax);
        const int nk = glloes.IKNOT;
        rech.HKOF = grube.KK > 0 && grube.KK < 3 ? static_cast<float>(glloes.AUFLK(1)) : konst.RNULL;
        rech.MKOPF = grube.KK > 1 ? static_cast<float>(glloes.AUFLK(2)) : konst.RNULL;
        if (aushub.KF <= 1) {
            if (bettun.NBETTI(2) == 0) {
                rech.ERWRE = static_cast<float>(glloes.AUFLK(2 * nk - 3));
                rech.FUSTKR = konst.RNULL;
            }
        } else {
            rech.ERWRE = konst.RNULL;
            rech.FUSTKR = static_cast<float>(glloes.AUFLK(2 * nk - 1));
        }
        if (aushub.KEAM == 1) {
            plat::Arr<float, 200> zw{}, qw{};
            std::int16_t nw = 0;
            Mstuwa(callee, RVec(zw), RVec(qw), nw);
            if (callee != 0)
                return fail(callee);
        }
        if (aushub.KC != 0) {
            const std::int16_t kc = aushub.KC;
            aushub.KC = 0;
            plat::Arr<float, 200> zh{}, eh{};
            std::int16_t nh = 0, ires = 0;
            Hdruk(1, RVec(zh), RVec(eh), nh, ires, callee);
            if (callee == 0) {
                plat::Arr<float, 200> zr{}, dummy{};
                plat::Arr<std::int16_t, 200> mark{};
                std::int16_t nr = 0;
                Polso1(200, RVec(rech.ZERG), RVec(dummy), rech.NERG, RVec(zh), RVec(eh), nh, -1, 0, RVec(zr),
                       RVec(rech.HDRUCN), nr, IVec(mark), callee);
            }
            aushub.KC = kc;
            if (callee != 0)
                return fail(callee);
        } else {
            for (int i = 1; i <= rech.NERG; ++i)
                rech.HDRUCN(i) = rech.HDRUCU(i);
        }
        wasser.IHYDR = wasser.ISTR;
        for (int j = 1; j <= 2; ++j) {
            float top = layer_table_top(j);
            for (int i = 1; i <= boden.IANZS(j); ++i) {
                if (boden.KAW(i, j) == 1 && aushub.ZF > top)
                    wasser.IHYDR = 0;
                top += boden.DZ(i, j);
            }
        }
        if (wasser.IHYDR != 0) {
            Nachhy(rech.ETAHY, callee);
            if (callee != 0)
                return fail(callee);
        }

        // Final status: a warning of the trial or of the resistance replaces the success codes.
        if (s.rechs_status == 11 || s.rechs_status == 17 || s.rechs_status == CODE_DEFLECTION) {
            STATUS = s.rechs_status;
        } else if (aushub.KF != 2) {
            if (rech.AVORH - s.tol > rech.AZUL || (grube.KW == 2 && rech.AVORHW - s.tol > rech.AZULW))
                STATUS = 7;
        }
        if (s.no_embedment == 8)
            STATUS = 8;
        return;
    }
}

} // namespace tovu
