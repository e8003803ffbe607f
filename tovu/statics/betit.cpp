// Bedding iteration of a state: after each solution the subgrade pressure at every point is compared
// with the limits the soil can take (the passive pressure in front, the side-1 limit behind); points
// switch between elastic contact, limited contact (a secant modulus that just reaches the limit) and
// a gap, and the moduli are relaxed until the pressures no longer change.
#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/bettun.h"
#include "incl/erddr1.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/statics/statics.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

constexpr std::int16_t zero_shear = 8, grid_only = 2, contact = 64;

// Ordinates of a diagram at the result points ZL(1..NL), by depth on the union of both depth lists.
bool sample(RVec ZL, std::int16_t NL, RVec Z, RVec E, std::int16_t N, plat::Arr<float, 200> &out) {
    out.fill(0.0f);
    if (N <= 0)
        return true;
    plat::Arr<float, 200> zu{}, eu{}, dummy{};
    plat::Arr<std::int16_t, 200> mark{};
    std::int16_t nu = 0, ierr = 0;
    Polso1(200, ZL, RVec(dummy), NL, Z, E, N, -1, 0, RVec(zu), RVec(eu), nu, IVec(mark), ierr);
    if (ierr != 0)
        return false;
    int k = 1;
    for (int i = 1; i <= NL; ++i) {
        while (k < nu && zu(k) < ZL(i) - 0.001f)
            ++k;
        out(i) = eu(k);
        if (k < nu && std::fabs(zu(k + 1) - ZL(i)) < 0.001f && i < NL && std::fabs(ZL(i + 1) - ZL(i)) < 0.001f)
            ++k; // both values of a jump that the result points also hold
    }
    return true;
}

bool pure(std::int16_t flags, std::int16_t value) {
    return flags == value;
}

} // namespace

void Betit(std::int16_t ITER, RVec ZL, RVec QL, std::int16_t &NL, std::int16_t &CONV, std::int16_t &IERR) {
    IERR = 0;
    CONV = 1;
    float F = 1.0f;
    StaticsRun &run = statics_run;
    const bool ker_low = erddru.KER == 0 || (erddru.KER == 2 && aushub.KATYP < 2);
    const float zl = ker_low ? aushub.ZLN : aushub.ZAUS(2) - berme.DH(2);
    const int n = NL;

    if (ITER == 1) {
        plat::Arr<float, 200> passive{}, side1{}, kb1{};
        const bool use_wi = erddru.KER == 1 || (erddru.KER == 2 && aushub.KATYP == 2) || grube.KW == 2;
        bool ok = use_wi ? sample(ZL, NL, col(erddru.ZWI, 2), col(erddru.EWI, 2), erddru.NWI(2), passive)
                         : sample(ZL, NL, col(erddru.ZWR, 2), col(erddru.EWR, 2), erddru.NWR(2), passive);
        if (ok && bettun.KBIT(1) == 1) {
            run.f1 = run.f2 = 1.0f;
            ok = sample(ZL, NL, col(erddru.ZWI, 1), col(erddru.EWI, 1), erddru.NWI(1), side1) &&
                 sample(ZL, NL, col(bettun.ZBETTI, 1), col(bettun.BETTI, 1), bettun.NBETTI(1), kb1);
        }
        if (!ok) {
            IERR = 1;
            return;
        }
        const bool negate = (erddru.KER == 0 && grube.KW != 2) || (erddru.KER == 2 && aushub.KATYP < 2);
        int j = 0;
        for (int i = 1; i <= n; ++i) {
            if (pure(rech.ITSCH(i), zero_shear))
                continue;
            ++j;
            bettun.ZVOR(j) = ZL(i);
            if (bettun.KBAUS != 2)
                bettun.WVOR(j) = 0.0f;
            run.KBP(j) = run.KB0(j) = bettun.CBET(i);
            bettun.INDBET(j) = ZL(i) < zl - 0.001f && bettun.KBIT(1) == 1 ? 2 : 0;
            const float limit = negate ? -passive(i) : passive(i);
            bettun.EPGR(j) = std::fmax(0.0f, limit);
            if (bettun.KBIT(1) == 1) {
                bettun.EAGR(j) = std::fmin(0.0f, -side1(i));
                run.KB1(j) = kb1(i);
            }
        }
        bettun.NVOR = static_cast<std::int16_t>(j);
    }

    // Pressure check.
    float dmax = 0.0f;
    bool reached_last = true, changed = false;
    plat::Arr<float, 200> dval{};
    {
        int j = 0;
        for (int i = 1; i <= n; ++i) {
            if (ZL(i) > aushub.ZF + 0.001f) {
                reached_last = false;
                break;
            }
            const bool compact = !pure(rech.ITSCH(i), zero_shear);
            if (compact)
                ++j;
            const float w0 = bettun.KBAUS == 2 && compact ? bettun.WVOR(j) : 0.0f;
            const float d = rech.RWW(i) - w0;
            dval(i) = d;
            dmax = std::fmax(dmax, std::fabs(d));
            bettun.PBET(i) = bettun.CBET(i) * d / 1000.0f;
            if (!compact)
                continue;
            bool change = false;
            std::int16_t &state = bettun.INDBET(j);
            float &c = bettun.CBET(i);
            if (ZL(i) < zl - 0.001f) {
                if (bettun.KBIT(1) == 1) {
                    if (d > 0.0f && state != 2) {
                        c = 0.0f, state = 2, change = true;
                    } else if (d < 0.0f && bettun.KBEW == 1) {
                        if (run.KB1(j) * d / 1000.0f < bettun.EAGR(j))
                            c = bettun.EAGR(j) * 1000.0f / d, state = 1;
                        else
                            c = run.KB1(j), state = 0;
                        change = true;
                    } else if (d < 0.0f && bettun.KBEW != 1 && state != 1) {
                        c = run.KB1(j), state = 0, change = true;
                    }
                }
            } else if (bettun.KBAUS > 0 && d < 0.0f) {
                if (bettun.KBIT(1) == 0) {
                    if (state != 2)
                        c = 0.0f, state = 1, change = true;
                } else {
                    c = run.KB1(j) * d / 1000.0f < bettun.EAGR(j) ? bettun.EAGR(j) * 1000.0f / d : run.KB1(j);
                    state = 1, change = true;
                }
            } else if (bettun.KBEW == 1 && bettun.KBIT(2) != 0 && d > 0.0f) {
                if (bettun.PBET(i) > bettun.EPGR(j) || state == 1) {
                    if (run.KB0(j) * d / 1000.0f > bettun.EPGR(j))
                        c = bettun.EPGR(j) * 1000.0f / d, state = 1;
                    else
                        c = run.KB0(j), state = 0;
                    change = true;
                }
            }
            if (change) {
                changed = true;
                CONV = 0;
                rech.ITSCH(i) |= contact;
                for (int step : {-1, 1}) {
                    int k = i + step;
                    if (ZL(i) < zl - 0.001f)
                        while (k >= 1 && k <= n && pure(rech.ITSCH(k), zero_shear))
                            k += step;
                    if (k >= 1 && k <= n)
                        rech.ITSCH(k) |= contact;
                }
            }
        }
    }
    if (reached_last && dmax > 100000.0f) {
        IERR = CODE_DEFLECTION;
        return;
    }
    if (!changed)
        return;

    // Relaxation of the limited moduli.
    double big = 0.0, sum_delta = 0.0, P = 0.0;
    {
        int j = 0;
        for (int i = 1; i <= n && ZL(i) <= aushub.ZF + 0.001f; ++i) {
            if (pure(rech.ITSCH(i), zero_shear))
                continue;
            ++j;
            const double delta = (run.KBP(j) - bettun.CBET(i)) * std::fabs(dval(i)) / 1000.0;
            if (std::fabs(delta) > 0.005)
                big = std::fmax(big, std::fabs(delta));
            sum_delta += delta;
            P += std::fabs(run.KBP(j) * dval(i) / 1000.0);
        }
    }
    if (big <= 0.005) {
        CONV = 1;
        return;
    }
    float r = 1.0f;
    if (!(bettun.KBIT(1) == 1 && ITER == 1 && bettun.KBEW == 1 && P < 0.005) && P > 0.0)
        r = static_cast<float>((P - sum_delta) / P);
    if (ITER >= 3) {
        if ((run.f1 - 1.0f >= 0.0f) != (run.f2 - 1.0f >= 0.0f))
            F = (run.f1 + r) / 2.0f;
        else
            F = r > 0.8f && r < 1.2f ? r : 1.0f;
    }
    {
        int j = 0;
        for (int i = 1; i <= n && ZL(i) <= aushub.ZF + 0.001f; ++i) {
            if (pure(rech.ITSCH(i), zero_shear))
                continue;
            ++j;
            if (bettun.INDBET(j) == 1)
                bettun.CBET(i) = std::fmax(0.0f, F * bettun.CBET(i));
            run.KBP(j) = bettun.CBET(i);
        }
    }
    if (reached_last) {
        run.f2 = run.f1;
        run.f1 = r;
    }

    // Clean-up: zero-shear points and pure grid points leave the result list with their moduli.
    int m = 0;
    for (int i = 1; i <= n; ++i) {
        const std::int16_t f = rech.ITSCH(i);
        if (pure(f, zero_shear) || (pure(f, grid_only) && i != 1 && i != n))
            continue;
        ++m;
        ZL(m) = ZL(i);
        QL(m) = QL(i);
        rech.ITSCH(m) = static_cast<std::int16_t>(f & ~zero_shear);
        if (i <= bettun.NBET) {
            bettun.ZBET(m) = bettun.ZBET(i);
            bettun.CBET(m) = bettun.CBET(i);
        }
    }
    // The modulus diagram below the last result point (below this trial's toe) is kept for deeper trials.
    const int kept = m;
    for (int i = n + 1; i <= bettun.NBET; ++i) {
        ++m;
        bettun.ZBET(m) = bettun.ZBET(i);
        bettun.CBET(m) = bettun.CBET(i);
    }
    NL = static_cast<std::int16_t>(kept);
    bettun.NBET = static_cast<std::int16_t>(std::min<int>(m, std::max<int>(bettun.NBET, kept)));

    // Thinning of the modulus diagram.
    bool removed = true;
    while (removed) {
        removed = false;
        for (int i = 2; i < bettun.NBET; ++i) {
            if (std::fabs(bettun.CBET(i) - bettun.CBET(i - 1)) <= 0.001f &&
                std::fabs(bettun.CBET(i) - bettun.CBET(i + 1)) <= 0.001f) {
                for (int k = i; k < bettun.NBET; ++k) {
                    bettun.ZBET(k) = bettun.ZBET(k + 1);
                    bettun.CBET(k) = bettun.CBET(k + 1);
                }
                --bettun.NBET;
                removed = true;
                break;
            }
        }
    }
    CONV = 0;
}

} // namespace tovu
