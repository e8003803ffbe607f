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
#include "tovu/statics/segment.h"
#include "tovu/statics/statics.h"

#include <algorithm>
#include <bit>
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
        if (k < nu && std::fabs(zu(k + 1) - ZL(i)) < 0.001f && i < NL &&
            std::fabs(ZL(i + 1) - ZL(i)) < 0.001f)
            ++k; // both values of a jump that the result points also hold
    }
    return true;
}

bool pure(std::int16_t flags, std::int16_t value) {
    return flags == value;
}

// Depths inside each interval of the result points at which the bedding along the elements is
// checked against the deflection line.
constexpr int cap_per_interval = 16;
constexpr int cap_checks = cap_per_interval * 200;

// The deflection D of the last solution between result points i and i + 1 at depth Z, by the cubic
// of the values and slopes at both points.
double hermite(RVec ZL, const plat::Arr<float, 200> &d, int i, float z) {
    return hermite_deflection(ZL(i), d(i), statics_run.slope(i), ZL(i + 1), d(i + 1),
                              statics_run.slope(i + 1), z);
}

// The bedding pressure the front line of statics_run.cap gives at the samples of the intervals from
// zl down to the toe for the deflection D at the result points (K the diagram's moduli there): to
// USE(m, pressure) sample by sample (0 outside those intervals), until it returns false.
template <typename Use>
void front_pressures(RVec ZL, int n, float zl, const plat::Arr<float, 200> &k, const plat::Arr<float, 200> &d,
                     Use use) {
    int m = 0;
    for (int i = 1; i < n && m + cap_per_interval <= cap_checks; ++i)
        for (int s = 0; s < cap_per_interval; ++s) {
            const float t = static_cast<float>(s) / cap_per_interval;
            ++m;
            float pressure = 0.0f;
            if (ZL(i) >= zl - 0.001f && ZL(i + 1) <= aushub.ZF + 0.001f) {
                const float z = ZL(i) + (ZL(i + 1) - ZL(i)) * t;
                double modulus = 0.0, fixed = 0.0;
                bedding_law(z, k(i) + (k(i + 1) - k(i)) * t, modulus, fixed);
                pressure = static_cast<float>(modulus * hermite(ZL, d, i, z) / 1000.0 + fixed);
            }
            if (!use(m, pressure))
                return;
        }
}

// The input modulus of the front at depth Z: the diagram of the stage from the reference level,
// straight between its points, its last value below them.
float input_modulus(float z) {
    const int n = bettun.NBETTI(2);
    if (n <= 0)
        return 0.0f;
    const float ref = bedding_reference_level();
    auto depth = [&](int i) { return std::fmin(bettun.ZBETTI(i, 2) + ref, 99.0f); };
    if (z <= depth(1))
        return bettun.BETTI(1, 2);
    for (int i = 2; i <= n; ++i)
        if (z <= depth(i)) {
            const float h = depth(i) - depth(i - 1);
            const float t = h > 0.0f ? (z - depth(i - 1)) / h : 1.0f;
            return bettun.BETTI(i - 1, 2) + (bettun.BETTI(i, 2) - bettun.BETTI(i - 1, 2)) * t;
        }
    return bettun.BETTI(n, 2);
}

// The front line from the compact points at or below zl: their deflection D (minus the neutral
// position), their limit in front and the modulus of the input diagram there.
void build_cap(RVec ZL, int n, float zl, const plat::Arr<float, 200> &d) {
    BeddingCap &cap = statics_run.cap;
    cap.clear();
    if (bettun.KBEW != 1 || bettun.KBIT(2) == 0)
        return;
    int j = 0;
    for (int i = 1; i <= n && ZL(i) <= aushub.ZF + 0.001f; ++i) {
        if (pure(rech.ITSCH(i), zero_shear))
            continue;
        ++j;
        if (ZL(i) < zl - 0.001f || (cap.n > 0 && ZL(i) <= cap.z(cap.n)))
            continue;
        ++cap.n;
        cap.z(cap.n) = ZL(i);
        cap.d(cap.n) = d(i);
        cap.s(cap.n) = statics_run.slope(i);
        cap.p(cap.n) = bettun.EPGR(j);
        cap.k0(cap.n) = input_modulus(ZL(i));
    }
    // The depths where the elastic pressure meets the limit, by bisection inside each interval.
    // The end of one part is mostly the start of the next: the law found last is kept for its depth.
    struct Last {
        std::uint32_t z = 0;
        int excess = 0; // 0 while nothing is kept
    } last;
    auto excess = [&last](float z) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(z);
        if (last.excess == 0 || last.z != bits)
            last = {bits, front_bedding(z).at_limit ? 1 : -1};
        return last.excess;
    };
    for (int c = 1; c < cap.n && cap.nsplit < 200; ++c) {
        constexpr int parts = 16;
        const float h = (cap.z(c + 1) - cap.z(c)) / parts;
        for (int q = 0; q < parts && cap.nsplit < 200; ++q) {
            float a = cap.z(c) + q * h, b = a + h;
            int at_a = excess(a);
            if (at_a * excess(b) >= 0)
                continue;
            for (int it = 0; it < 30; ++it) {
                const float mid = 0.5f * (a + b);
                const int at_mid = excess(mid);
                if (at_mid * at_a > 0)
                    a = mid, at_a = at_mid; // the law at a is the one just found at mid
                else
                    b = mid;
            }
            cap.split(++cap.nsplit) = 0.5f * (a + b);
        }
    }
}
// The limits, moduli and states of the compact points belong to their depths. Each solution
// inserts its own grid and zero-shear points and the clean-up takes them out again, so the list of
// compact points of a later pass is not the one the set-up numbered: the values follow the points
// by depth (a point new to the list takes them straight between its neighbours, elastic).
void follow_compact_points(RVec ZL, int n) {
    StaticsRun &run = statics_run;
    const int old_n = bettun.NVOR;
    if (old_n <= 0)
        return;
    const Bettun before = bettun;
    const plat::Arr<float, 200> kbp = run.KBP, kb0 = run.KB0, kb1 = run.KB1;
    int j = 0, k = 1;
    for (int i = 1; i <= n; ++i) {
        if (pure(rech.ITSCH(i), zero_shear))
            continue;
        ++j;
        const float z = ZL(i);
        while (k < old_n && before.ZVOR(k) < z - 0.001f)
            ++k;
        // both values of a jump: the second point of a depth takes the second entry there
        if (j > 1 && std::fabs(bettun.ZVOR(j - 1) - z) < 0.001f && k < old_n &&
            std::fabs(before.ZVOR(k + 1) - z) < 0.001f && std::fabs(before.ZVOR(k) - z) < 0.001f)
            ++k;
        int a = k, b = k;
        float t = 0.0f;
        if (std::fabs(before.ZVOR(k) - z) >= 0.001f && k > 1 && before.ZVOR(k) > z) {
            a = k - 1;
            const float h = before.ZVOR(b) - before.ZVOR(a);
            t = h > 0.0f ? (z - before.ZVOR(a)) / h : 0.0f;
        }
        auto mix = [&](float va, float vb) { return va + (vb - va) * t; };
        bettun.ZVOR(j) = z;
        bettun.WVOR(j) = mix(before.WVOR(a), before.WVOR(b));
        bettun.EPGR(j) = mix(before.EPGR(a), before.EPGR(b));
        bettun.EAGR(j) = mix(before.EAGR(a), before.EAGR(b));
        run.KB0(j) = mix(kb0(a), kb0(b));
        run.KB1(j) = mix(kb1(a), kb1(b));
        const bool same = a == b || t <= 0.0f;
        run.KBP(j) = same ? kbp(a) : bettun.CBET(i);
        bettun.INDBET(j) = same ? before.INDBET(a) : 0;
    }
    bettun.NVOR = static_cast<std::int16_t>(j);
}

PreviousLine previous_line_source = nullptr;

} // namespace

void set_previous_line(PreviousLine source) {
    previous_line_source = source;
}

PreviousLine previous_line() {
    return previous_line_source;
}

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
        // The deflection line of the previous stage becomes the neutral position of the subgrade.
        plat::Arr<float, 200> previous{};
        if (ok && bettun.KBAUS == 2) {
            plat::Arr<float, 200> zp{}, wp{};
            std::int16_t np = 0, st = 0;
            if (previous_line_source != nullptr)
                previous_line_source(RVec(zp), RVec(wp), np, st);
            else
                Polini(RVec(zp), RVec(wp), np);
            // a line that cannot be read must not stand in as a zero line
            ok = st == 0 && sample(ZL, NL, RVec(zp), RVec(wp), np, previous);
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
            bettun.WVOR(j) = bettun.KBAUS == 2 ? previous(i) : 0.0f;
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

    if (ITER > 1)
        follow_compact_points(ZL, NL);

    // Pressure check.
    plat::Arr<float, 200> k_used{};
    for (int i = 1; i <= n; ++i)
        k_used(i) = bettun.CBET(i);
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
            } else if (bettun.KBEW == 1 && bettun.KBIT(2) != 0 &&
                       (d > 0.0f || (d < 0.0f && bettun.KBIT(1) != 1))) {
                // Moving back, the front spring stands in for the soil behind the wall: the same limit.
                const float ad = std::fabs(d);
                if (std::fabs(bettun.PBET(i)) > bettun.EPGR(j) || state == 1) {
                    if (run.KB0(j) * ad / 1000.0f > bettun.EPGR(j))
                        c = bettun.EPGR(j) * 1000.0f / ad, state = 1;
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

    // The part of the elements at the limit follows the new deflection line; where that changes the
    // pressure along an element, the solution does not yet agree with the soil's law.
    bool cap_changed = false;
    {
        plat::Arr<float, cap_checks> before{};
        front_pressures(ZL, n, zl, k_used, dval, [&](int m, float pressure) {
            before(m) = pressure;
            return true;
        });
        build_cap(ZL, n, zl, dval);
        // The first sample that moves by more than the tolerance decides.
        front_pressures(ZL, n, zl, k_used, dval, [&](int m, float pressure) {
            cap_changed = std::fabs(before(m) - pressure) > 0.005f;
            return !cap_changed;
        });
    }
    if (cap_changed)
        CONV = 0;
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
            if (front_bedding(ZL(i)).inside)
                continue; // the front line decides there (above)
            const double delta = (run.KBP(j) - bettun.CBET(i)) * std::fabs(dval(i)) / 1000.0;
            if (std::fabs(delta) > 0.005)
                big = std::fmax(big, std::fabs(delta));
            sum_delta += delta;
            P += std::fabs(run.KBP(j) * dval(i) / 1000.0);
        }
    }
    if (big <= 0.005) {
        CONV = cap_changed ? 0 : 1;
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
            // Along the front line the soil's law carries the pressure: its points keep the plain
            // secant, a relaxation would only chase itself there.
            if (bettun.INDBET(j) == 1 && !front_bedding(ZL(i)).inside)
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
