// Bending design of a circular reinforced-concrete section (a bored pile): the strain plane at which
// the section with its base ring and an additional sector carries the design forces times the
// strain-dependent safety factor, and the sector reinforcement that it needs. Status: 0 designed;
// 1 minimum reinforcement governs; 2 the section cannot carry the compression; 3 the required area
// exceeds the maximum; 4 no additional reinforcement needed; 5 the base ring alone exceeds the
// maximum ratio; 6 no progress at the 199th evaluation; 7 no sector to place reinforcement in (sector
// angle or radius 0); 8 the final equilibrium check failed; 9 more than 200 evaluations; -1 minimum
// rule 4 cannot be met by the sector.
#include "tovu/design/circle.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

constexpr float PI = 3.14159274f;
constexpr float NONE = -3.3e38f;
constexpr int MAX_EVALUATIONS = 200;

struct Pile {
    // inputs
    float ra, ri, r1, r2, rs, alpha, es, fc, fy, ey, ebm, ebz, ebd, esm, e2, n, m, nu1, nu2, nadd, madd, ab;
    std::int16_t lmin, imax;
    KreisrOut &out;
    // derived
    float rmax = 0, ac = 0, abase = 0, ls = 0, amax = 0, amin = 0, toln = 0, tole = 0, y1 = 0, y2 = 0, yp = 0;
    // state
    float ng = 0, mg = 0;
    bool reversed = false;
    float es_ = 0, eb = 0, as = 0, ni = 0, mi = 0, x = 0;
    int count = 0;
    std::int16_t mode = 0;
    float al = 0; // minimum area of rule 3

    void factors(float e) {
        float g = e >= 0.003f ? nu1 : nu1 + (nu2 - nu1) * (0.003f - e) / 0.003f;
        g = std::min(g, nu2);
        ng = g * n + nadd;
        const float mm = g * m + madd;
        mg = std::fabs(mm);
        reversed = mm < 0 && alpha < PI;
    }
    // one section evaluation; false when the evaluations are used up
    bool evaluate(float ebb, float ess) {
        if (++count > MAX_EVALUATIONS) {
            out.IST = 9;
            return false;
        }
        Betsta(ra, ri, r2, r1, rs, ebb, e2, ess, ey, es, ab, as, ng, mg, ni, mi, fc, x, amax, mode, alpha,
               reversed);
        return true;
    }

    void run();
    bool centric();             // step 4; true: done (go to step 10)
    int check_result();         // step 5: 9 = go to step 9, 10 = go on with step 10
    int steel_search();         // step 6
    int concrete_search();      // step 7
    int final_check();          // step 8: 5 or 11
    int minimum_eccentricity(); // step 9: 0 returned, 6 or 7
    void finish(bool with_mid);
};

void Pile::run() {
    out = KreisrOut{};
    rmax = ab <= 0 ? rs : std::max(rs, r1);
    ac = PI * (ra * ra - ri * ri);
    abase = 2 * PI * (r1 + r2) * ab;
    ls = 2 * alpha * rs;
    const float rho_max = imax == 0 ? 0.08f : 0.09f;
    amin = ac * (lmin == 0 ? 0.008f : lmin == 1 ? 0.005f : 0.0f) * 1e4f;
    toln = 0.0005f * ac * fc;
    tole = 1e-4f * ra;
    y1 = ra + rmax;
    y2 = rmax + (ri + ra) / 2;
    yp = (ebz / ebm) * 2 * ra + (rmax - ra);
    if (!(ls > 0)) {
        out.IST = 7; // a sector without length can take no reinforcement
        return;
    }
    amax = (ac * rho_max * 1e4f - abase) / ls;
    if (amax < 0) {
        out.IST = 5;
        return;
    }
    // 2. start state
    es_ = esm;
    factors(es_);
    al = std::max(30 * ac, -0.15f * ng / fy * 1e4f) - abase;
    eb = std::max(ebm, es_ - (es_ - ebd) * y1 / y2);
    count = 0;
    mode = 0;

    // 3.
    int next = 0;
    const bool centric_full =
        std::fabs(ng) >= 1e-8f && std::fabs(mg / ng) / ra < 0.001f && std::fabs(alpha - PI) < 1e-4f;
    if (centric_full) {
        if (centric()) {
            finish(true);
            return;
        }
        next = 5;
    } else {
        if (!evaluate(eb, es_)) {
            finish(false);
            return;
        }
        if (std::fabs(ni - ng) >= toln)
            next = ni > ng ? 6 : 7;
        else
            next = 8;
    }
    for (;;) {
        switch (next) {
        case 5: {
            const int r = check_result();
            if (r == 9) {
                next = 9;
                continue;
            }
            finish(true);
            return;
        }
        case 6:
            next = steel_search();
            break;
        case 7:
            next = concrete_search();
            break;
        case 8:
            next = final_check();
            break;
        case 9:
            next = minimum_eccentricity();
            break;
        case 4:
            if (centric()) {
                finish(true);
                return;
            }
            next = 5;
            break;
        case 10:
            finish(true);
            return;
        case 11:
            finish(false);
            return;
        default:
            return; // 0: returned with the result as it stands
        }
    }
}

// 4. Centric design: the sector becomes a full ring.
bool Pile::centric() {
    alpha = PI;
    ls = 2 * PI * rs;
    reversed = false;
    float nc = 0, mc = 0;
    if (ng > 0) {
        es_ = eb = esm;
    } else {
        es_ = eb = ebz;
        factors(ebz);
        Betkr(ra, 1e7f, ebz, e2, fc, nc, mc);
    }
    const float sig = std::clamp(es * es_, -fy, fy);
    const float rings = 2 * PI * (r1 + r2) * ab * sig * 1e-4f; // the base ring at its own radius
    const float sector = 2 * PI * rs * sig * 1e-4f;            // per unit area of the sector
    as = sector != 0 ? (ng - nc - rings) / sector : 0.0f;
    x = ng > 0 ? -1e7f : 1e7f;
    if (ng < 0 && lmin < 2 && as * ls + abase <= amin) {
        const float amin_s = (amin - abase) / ls;
        const float nr = amin_s * sector + rings + nc;
        as = nr != 0 ? ng * amin_s / nr : 0.0f;
        if (as > 0) {
            out.IST = 1;
        } else {
            as = 0;
            out.IST = 4;
        }
        return true;
    }
    return false;
}

// 5. Checks of a result.
int Pile::check_result() {
    if (as < 0) {
        as = 0;
        out.IST = 4;
    }
    if (as > amax)
        out.IST = 3;
    if (ng < 0 && out.IST != 3) {
        if (-mg / (ng * 2 * ra) < 3.5f && 0.995f * amin > as * ls + abase)
            out.IST = 1;
        if (out.IST == 1)
            return 9;
    }
    return 10;
}

// 6. Steel-strain search with the concrete edge at its limit.
int Pile::steel_search() {
    float ehi = std::max({ebm, ebz, ebd}), elo = es_;
    factors(ehi);
    if (!evaluate(ehi, ehi))
        return 11;
    if (mode == 0) {
        const bool admissible = as <= amax || as == 1e10f || std::fabs(mg - mi) <= 1e-5f;
        if (!admissible) {
            out.IST = 2;
            return 10;
        }
        if (std::fabs(ni - ng) < toln && std::fabs(mg - mi) <= toln * ra) {
            es_ = eb = ehi;
            return 8;
        }
        if (!(ni <= ng || std::fabs(mg - mi) > toln * ra)) {
            out.IST = 2;
            return 10;
        }
    } else {
        if (ni > ng) {
            out.IST = 2;
            return 10;
        }
        if (ni != 0 && std::fabs(mi / ni - mg / ng) < tole)
            return 9;
    }
    for (;;) {
        const float e = (elo + ehi) / 2;
        const float ebb = std::max({ebm, e - (e - ebz) * y1 / yp, e - (e - ebd) * y1 / y2});
        factors(e);
        if (!evaluate(ebb, e))
            return 11;
        es_ = e;
        eb = ebb;
        if (mode == 0) {
            if (std::fabs(ebb - e) <= 2e-7f)
                return 4;
            if (std::fabs(ni - ng) >= toln) {
                if (ni >= ng) {
                    elo = e;
                    if (std::fabs(e - ehi) < 1e-10f) {
                        as = 100 * amax;
                        return 8;
                    }
                } else {
                    ehi = e;
                }
                continue;
            }
            if (std::fabs(mg - mi) <= toln * ra || (as <= 0 && mg < mi))
                return 8;
            if (mg <= mi) {
                elo = e;
            } else {
                ehi = e;
                if (std::fabs(elo - e) < 1e-10f) {
                    as = 100 * amax;
                    return 8;
                }
            }
        } else {
            if (ni > ng) {
                elo = e;
                continue;
            }
            const float ei = ni != 0 ? mi / ni : 0.0f, eg = mg / ng;
            if (std::fabs(ei - eg) < tole || (reversed && std::fabs(ebb - e) < 1e-8f && eg > ei))
                return 9;
            (eg > ei ? elo : ehi) = e;
        }
    }
}

// 7. Concrete-strain search with the steel strain fixed.
int Pile::concrete_search() {
    float lo = ng > 0 ? -eb : 0.0f, hi = eb;
    for (;;) {
        float e = (lo + hi) / 2;
        if (e > 0) {
            const float et = ey - (ra - rmax) * (es_ - ey) / (2 * rmax);
            if (e >= et)
                e = (count + 100) * et / (count + 101);
        }
        if (!evaluate(e, es_))
            return 11;
        eb = e;
        if (mode == 0) {
            if (std::fabs(ni - ng) > toln) {
                if (ni > ng) {
                    lo = e;
                    continue;
                }
                hi = e;
                if (count >= 199) {
                    out.IST = 6;
                    return 0;
                }
                continue;
            }
            if (std::fabs(mg - mi) <= toln * ra)
                return 8;
            if (as <= 0 && mi > mg)
                return 8;
            if (mi >= mg) {
                hi = e;
            } else {
                lo = e;
                if (std::fabs(hi - e) < 1e-10f) {
                    as = 100 * amax;
                    return 8;
                }
            }
        } else {
            if (ni > ng) {
                lo = e;
                continue;
            }
            const float ei = ni != 0 ? mi / ni : 0.0f, eg = mg / ng;
            if (std::fabs(ei - eg) < tole)
                return 9;
            (eg > ei ? lo : hi) = e;
        }
    }
}

// 8. Final equilibrium check.
int Pile::final_check() {
    if (std::fabs(ng - ni) <= 10 * toln) {
        if (std::fabs(mg - mi) <= toln * ra)
            return 5;
        out.IST = 8;
        return as < 0 || as > amax ? 5 : 11;
    }
    out.IST = 8;
    return 11;
}

// 9. Minimum reinforcement at the acting eccentricity, scaled to the normal force.
int Pile::minimum_eccentricity() {
    out.IST = 1;
    as = (amin - abase) / ls;
    mode = 1;
    if (!evaluate(ebm, esm)) {
        finish(false);
        return 0;
    }
    es_ = esm;
    eb = ebm;
    const float ei = ni != 0 ? mi / ni : 0.0f, eg = ng != 0 ? mg / ng : 0.0f;
    if (std::fabs(ei - eg) < tole) {
        float total = ni != 0 ? (as * ls + abase) * ng / ni - abase : 0.0f;
        if (total < 0) {
            total = 0;
            out.IST = 4;
        }
        out.AS = total;
        out.X = x;
        out.EPSS = es_;
        out.EPSB = eb;
        return 0;
    }
    return ni <= ng && eg <= ei ? 7 : 6;
}

// 10. - 12. strain at mid-thickness, effective depth, total area, minimum rules 3 and 4.
void Pile::finish(bool with_mid) {
    if (with_mid)
        out.EPSM = es_ - (es_ - eb) * y2 / y1;
    float d = NONE;
    Kreisz(ra, rs, r1, r2, es, fy, ng, mg, ab, std::max(as, 0.0f), x, es_, alpha, d);
    out.D = d;
    float total = as * ls;
    if (lmin == 3 && total < al) {
        total = al;
        out.IST = 1;
    }
    if (lmin == 4 && out.IST < 2) {
        const float dd = 2 * (ra - ri);
        const float need = std::max(15 * dd * (ra + rmax), 0.6f * dd * (ra + rmax) / fy * 1e4f);
        const float xx = std::min(x, 2 * ra);
        // the part of a circle of radius r that lies on the tension side of the neutral axis
        const auto angle = [&](float r) {
            if (xx <= ra - r)
                return 2 * PI; // the whole circle below the neutral axis
            const float arg = std::clamp((xx - ra + r) / (2 * r), 0.0f, 1.0f);
            return 2 * PI - 4 * std::asin(std::sqrt(arg));
        };
        float sec_angle = std::min(angle(rs), 2 * alpha);
        const float sector_part = ls > 0 ? total * rs * sec_angle / ls : 0.0f;
        const float t = angle(r1) * ab * r1 + (r2 > 0 ? angle(r2) * ab * r2 : 0.0f) + sector_part;
        if (t < need) {
            if (sector_part >= 1e-5f) {
                total *= (sector_part + need - t) / sector_part;
                out.IST = 1;
            } else {
                out.IST = -1;
            }
        }
    }
    out.AS = total;
    out.X = x;
    out.EPSS = es_;
    out.EPSB = eb;
}

} // namespace

void Kreisr(float RA, float RI, float R1, float R2, float RS, float ALPHA, float FC0, float FCDIV, float ES,
            float FY0, float FYDIV, float EPSBM, float EPSBZ, float EPSBD, float EPSSM, float EPS2, float N,
            float M, float NU1, float NU2, float NADD, float MADD, std::int16_t LMIN, std::int16_t IMAX,
            float AB, KreisrOut &OUT) {
    const float r1 = R1 <= -3.2e38f ? RS : R1;
    const float r2 = R2 <= -3.2e38f ? 0.0f : R2;
    const float fy = FY0 / FYDIV;
    Pile p{RA, RI,      r1,    r2,    RS,    ALPHA, ES,   FC0 * 0.85f / FCDIV,
           fy, fy / ES, EPSBM, EPSBZ, EPSBD, EPSSM, EPS2, N,
           M,  NU1,     NU2,   NADD,  MADD,  AB,    LMIN, IMAX,
           OUT};
    p.run();
}

} // namespace tovu
