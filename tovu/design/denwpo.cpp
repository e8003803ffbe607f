// Strain plane of a polygonal reinforced-concrete section under a normal force and two moments,
// concrete in compression only (parabola-rectangle) and elastic-plastic steel. Three nested
// searches: the zero-line position for the normal force, its direction for the moment direction,
// and the strain scale for the moment size. The crack check takes the steel strain and the zero line.
#include "incl/zonint.h"
#include "tovu/design/concrete.h"
#include "tovu/design/zones.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

// Converts degrees to radians; the angles in this solver are kept in degrees.
constexpr float DEG = 3.14159274f / 180.0f;
constexpr float EPSC2 = 2.0f;
// Limit for the section evaluations of one Denwpo call, counted over all three searches together;
// passing it ends the call with code 9.
constexpr int MAX_STATES = 400;

// Internal forces of one trial state.
struct State {
    float n = 0, my = 0, mz = 0, mres = 0, dir = 0;
    float esmin = 0, esmax = 0, ec = 0;
    // Below this h every bar yields, so moving the zero line further out no longer changes the
    // normal force.
    float hlow = 0; // lower limit of h at which the innermost bar reaches yield
    float ds = 0, eta0 = 0;
    bool fail = false;
};

// Holds the section by reference, because Innsgr writes the turned corners into rows 3 and 4 of P.
// The counter states runs through the whole solution and also decides when the scale search
// changes to pure bisection.
struct Solver {
    CrackSection &s;
    const DenwpoMaterials &m;
    float fcd = 0, epsy = 0, area = 0;
    int states = 0;

    // One bar: strain capped at yield, its force and the sums.
    void Schsta(int i, float eta, float eta0, float kappa, State &st) const {
        // Strain in per mille, tension positive. The extremes are taken before the cap, so the
        // reported strains may exceed yield while the force does not.
        float e = (eta - eta0) * kappa;
        st.esmin = std::min(st.esmin, e);
        st.esmax = std::max(st.esmax, e);
        if (std::fabs(e) < 1.0e-8f)
            e = 0;
        else if (std::fabs(e) >= epsy)
            e = std::copysign(epsy, e);
        // N/mm2 times cm2 times per mille gives kN with the factor 0.0001: 210000 * 20 * 1 *
        // 0.0001 = 420 kN.
        const float f = m.ES * s.AS(i) * e * 0.0001f;
        st.n += f;
        st.my += f * s.ZS(i);
        // Tension at positive y gives a negative mz; the moment shift in Denwpo relies on the same
        // sign.
        st.mz -= f * s.YS(i);
    }

    // Innsgr: the state at zero-line angle v [degrees], position h and strain scale sc.
    State Innsgr(float v, float &h, float sc) {
        State st;
        ++states;
        const float c = std::cos(v * DEG), sn = std::sin(v * DEG);
        const int corners = s.NP - 1;
        float emin = 1e30f, emax = -1e30f;
        for (int i = 1; i <= s.NP; ++i) {
            // Row 3 is the coordinate along the zero line, row 4 the one across it, growing from
            // the compressed edge towards the tension side.
            s.P(3, i) = s.P(1, i) * c + s.P(2, i) * sn;
            s.P(4, i) = s.P(2, i) * c - s.P(1, i) * sn;
            if (i <= corners) {
                emin = std::min(emin, s.P(4, i));
                emax = std::max(emax, s.P(4, i));
            }
        }
        float bmin = 1e30f, bmax = -1e30f;
        for (int i = 1; i <= s.NS; ++i) {
            const float eta = s.ZS(i) * c - s.YS(i) * sn;
            bmin = std::min(bmin, eta);
            bmax = std::max(bmax, eta);
        }
        const float depth = emax - emin;
        // Effective depth: from the compressed edge to the farthest bar. h is the zero-line depth
        // divided by it.
        st.ds = bmax - emin;
        // Needs at least one bar and all bars strictly between the compressed edge and the
        // opposite edge; otherwise the caller ends with code 4.
        if (s.NS == 0 || st.ds >= depth || bmin - emin <= 0) {
            st.fail = true;
            return st;
        }
        const float ds = st.ds;
        // lower limit of h: the innermost bar at yield while the outermost is at the limit strain
        st.hlow = -1e20f;
        if (sc * m.EPSSU > epsy) {
            const float a = (bmin - emin) / ds;
            // Solves S (a - h) / (1 - h) = epsy for h, with S = sc * EPSSU. With a = 0.111, S = 5
            // and epsy = 2.381 this gives h = -0.70. The cap at 0 keeps the limit from pushing the
            // zero line into the section.
            st.hlow = std::min((a * sc * m.EPSSU - epsy) / (sc * m.EPSSU - epsy), 0.0f);
            // h is a reference, so the search in Denwpo continues from the raised value.
            h = std::max(h, st.hlow);
        }
        float kappa = 0, gam = m.GAMD;
        if (h <= depth / ds) {
            // The steel limit governs up to this h, with limits 3.5 and 5 up to 0.412. For h =
            // 0.25 and ds = 0.45 the curvature is 5 / 0.3375 = 14.8 per mille/m, which leaves the
            // compressed edge at -1.67.
            if (h <= m.EPSCU / (m.EPSCU + m.EPSSU)) {
                kappa = m.EPSSU / (ds * (1 - h));
                gam = m.GAMT;
            } else {
                kappa = m.EPSCU / (ds * h);
                // EPSCU (1 - h) / h is the strain of the outermost bar, so the factor goes
                // linearly from GAMD at zero strain to GAMT at 3 per mille. For h = 0.7 and EPSCU
                // = 3.5 the strain is 1.5, halfway between the two.
                gam = m.GAMD - (m.GAMD - m.GAMT) * (1 - h) * m.EPSCU / (3 * h);
                gam = std::clamp(gam, std::min(m.GAMT, m.GAMD), std::max(m.GAMT, m.GAMD));
            }
        } else {
            // Section fully compressed: the plane turns about the point with -2 per mille, for
            // EPSCU = 3.5 at 3/7 of the depth. At h ds = depth this equals the curvature of the
            // branch above, so the force has no jump there.
            kappa = EPSC2 / (ds * h - depth * (m.EPSCU - EPSC2) / m.EPSCU);
        }
        // The scale shrinks the strains but leaves the zero line and the safety factor, which
        // belong to the unscaled limit plane.
        kappa *= sc;
        const float eta0 = emin + h * ds;
        st.eta0 = eta0;

        // concrete in the turned coordinates (xi, eta), strain (eta - eta0) kappa
        const auto eps = [&](int i) { return (s.P(4, i) - eta0) * kappa; };
        // The integrals arrive in the global zonint and must be used before another split
        // overwrites them.
        split_zones(
            s.NP,
            [&](int i) {
                return std::pair{s.P(3, i), s.P(4, i)};
            },
            eps, -2.00001f);
        for (int i = 1; i <= corners; ++i)
            st.ec = std::max(st.ec, -std::min(eps(i), 0.0f));
        const float e0 = -eta0 * kappa;
        // Coefficients of e + e^2/4 with e = e0 + kappa eta, ordered by powers of eta, so that the
        // area integrals can be multiplied in directly. At e = -2 the parabola gives -1 and meets
        // the constant zone.
        const float c0 = e0 + e0 * e0 / 4, c1 = kappa + kappa * e0 / 2, c2 = kappa * kappa / 4;
        const Zonint &z = zonint;
        const float nc = fcd * (c0 * z.APA + c1 * z.SPZ + c2 * z.SPZZ - z.ARE);
        const float meta = fcd * (c0 * z.SPZ + c1 * z.SPZZ + c2 * z.SPZ3 - z.SRZ);
        const float mxi = fcd * (c0 * z.SPY + c1 * z.SPYZ + c2 * z.SPYZZ - z.SRY);

        // steel
        st.esmin = m.EPSSU;
        // The extremes start at the opposite limits so that the bars replace them; starting from 0
        // would report a zero minimum when all bars are in tension.
        st.esmax = -m.EPSSU;
        for (int i = 1; i <= s.NS; ++i)
            Schsta(i, s.ZS(i) * c - s.YS(i) * sn, eta0, kappa, st);

        // back to the section axes: z = xi sin v + eta cos v, y = xi cos v - eta sin v
        st.n = (st.n + nc) / gam;
        st.my = (st.my + sn * mxi + c * meta) / gam;
        st.mz = (st.mz - (c * mxi - sn * meta)) / gam;
        st.mres = std::sqrt(st.my * st.my + st.mz * st.mz);
        st.dir = Fnatan(st.mz, st.my);
        return st;
    }
};

} // namespace

// Arctangent of A / B in degrees with the quadrant taken from both signs: A = 1, B = -1 gives -45
// + 180 = 135. A vanishing B is handled first to avoid the division.
float Fnatan(float A, float B) {
    if (std::fabs(B) < 1.0e-8f)
        return A > 0 ? 90.0f : A < 0 ? -90.0f : 0.0f;
    const float t = std::atan(A / B) / DEG;
    if (B > 0)
        return t;
    return A >= 0 ? t + 180.0f : t - 180.0f;
}

// Coordinates are moved to the centroid during the solution and moved back on return. Rows 3 and 4
// of P are overwritten, and a clockwise polygon stays reversed.
void Denwpo(CrackSection &S, const DenwpoMaterials &MAT, float MY, float MZ, float N, std::int16_t ISHIFT,
            std::int16_t ISOLVE, DenwpoOut &OUT) {
    OUT = DenwpoOut{};
    Solver sv{S, MAT};
    sv.fcd = MAT.FC * MAT.ALPHA / MAT.GAMC * 1000;
    sv.epsy = MAT.BETAS / MAT.GAMS / MAT.ES * 1000;
    const auto finish = [&](std::int16_t code) {
        OUT.CODE = code;
        // Codes 2 (moment not reached) and 5 (corners were clockwise) still deliver a result and
        // are no failure.
        OUT.FAIL = code > 0 && code != 2 && code != 5 ? 1 : 0;
    };

    // 1. close the polygon; area, centroid and extents
    const int np = S.NP;
    // NP counts the closing corner, so a triangle has 4.
    if (np < 4) {
        finish(4);
        return;
    }
    S.P(1, np) = S.P(1, 1);
    S.P(2, np) = S.P(2, 1);
    float a = 0, sy = 0, sz = 0;
    for (int i = 1; i < np; ++i) {
        const float ci = S.P(1, i) * S.P(2, i + 1) - S.P(1, i + 1) * S.P(2, i);
        a += ci / 2;
        sy += (S.P(1, i) + S.P(1, i + 1)) * ci;
        sz += (S.P(2, i) + S.P(2, i + 1)) * ci;
    }
    if (a == 0) {
        finish(4);
        return;
    }
    std::int16_t code = 0;
    if (a < 0) { // clockwise: reverse the corners
        for (int i = 1, j = np - 1; i < j; ++i, --j) {
            std::swap(S.P(1, i), S.P(1, j));
            std::swap(S.P(2, i), S.P(2, j));
        }
        S.P(1, np) = S.P(1, 1);
        S.P(2, np) = S.P(2, 1);
        a = -a;
        code = 5;
    }
    // The sums were formed in the original corner order, so they need the signed area from before
    // the reversal.
    const float yc = sy / (6 * (code == 5 ? -a : a)), zc = sz / (6 * (code == 5 ? -a : a));
    OUT.YC = yc;
    OUT.ZC = zc;
    sv.area = a;
    float ymin = 1e30f, ymax = -1e30f, zmin = 1e30f, zmax = -1e30f;
    for (int i = 1; i <= np; ++i) {
        S.P(1, i) -= yc;
        S.P(2, i) -= zc;
        ymin = std::min(ymin, S.P(1, i));
        ymax = std::max(ymax, S.P(1, i));
        zmin = std::min(zmin, S.P(2, i));
        zmax = std::max(zmax, S.P(2, i));
    }
    float sum_as = 0;
    for (int i = 1; i <= S.NS; ++i) {
        S.YS(i) -= yc;
        S.ZS(i) -= zc;
        sum_as += S.AS(i);
    }
    // Must run on every exit from here on, or the caller's section stays shifted.
    const auto restore = [&] {
        for (int i = 1; i <= np; ++i) {
            S.P(1, i) += yc;
            S.P(2, i) += zc;
        }
        for (int i = 1; i <= S.NS; ++i) {
            S.YS(i) += yc;
            S.ZS(i) += zc;
        }
    };
    const float dy = ymax - ymin, dz = zmax - zmin;
    // The moments were given about the origin of the input coordinates; N at the centroid takes
    // over its share, for N = 100 and zc = 0.25 a part of 25 in MY.
    if (ISHIFT == 1) {
        MY -= zc * N;
        MZ += yc * N;
    }

    // 2., 3. the strain scale's bracket from the normal force alone
    float slow = 0, shigh = 1, sc = 1;
    const float mr = std::sqrt(MY * MY + MZ * MZ);
    OUT.MR = mr;
    const float steel_cap = sum_as * MAT.BETAS / MAT.GAMS * 0.1f;
    if (N > 0.001f) {
        if (N * MAT.GAMT >= steel_cap) {
            restore();
            finish(1);
            return;
        }
        // Share of the yield force that N uses, the smallest scale that can carry it: 625 of 1250
        // kN gives 0.5.
        slow = N * MAT.GAMT / steel_cap;
        if (mr < 0.001f) { // pure tension: every bar at the same strain, no zero line
            OUT.EPSMIN = OUT.EPSMAX = slow * sv.epsy;
            restore();
            finish(code);
            return;
        }
    } else if (N < -0.001f) {
        if (-N * MAT.GAMD >= steel_cap + a * sv.fcd) {
            restore();
            finish(1);
            return;
        }
        // Uniform strain -2 s: the parabola gives s^2 - 2 s, elastic steel a term linear in s, and
        // the smaller root is taken. For a fcd = 8750, 25 cm2 and N GAMD = -4375 kN, c = 1.06 and
        // s = 0.27.
        const float c = 1 + sum_as * MAT.ES * EPSC2 * 1.0e-7f / (2 * a * MAT.FC * MAT.ALPHA / MAT.GAMC);
        slow = c - std::sqrt(c * c + N * MAT.GAMD / (a * sv.fcd));
        if (mr < 0.01f) { // pure compression
            OUT.EPSMIN = OUT.EPSMAX = -slow * EPSC2;
            OUT.EPSC = slow * EPSC2;
            restore();
            finish(code);
            return;
        }
    }
    if (std::fabs(N) < 0.001f && mr < 0.001f) {
        restore();
        finish(3);
        return;
    }

    // 4. start of the iteration
    float v = Fnatan(dz * dz * MZ, dy * dy * MY);
    const float phi = Fnatan(MZ, MY);
    float tn = a * sv.fcd * 5.0e-6f, tphi = 0.05f;
    float vlow = -360, vhigh = 360;
    const float s_start = slow; // the scale cannot go below the normal force's own strain
    State st;
    float h = 0;
    bool have_v = false;
    float v_mem = 0, dir_mem = 0, vslope = 0.1f;
    int angle_steps = 0;
    bool have_s = false;
    float s_mem = 0, m_mem = 0;

    // Each pass first finds h anew for the current v and sc, then corrects either the direction or
    // the scale, since both corrections disturb the normal force.
    for (;;) {
        // 5., 6. the position h for the normal force
        float hlo = N <= 0 ? 0.0f : -1.0e20f, hhi = 1.0e20f;
        h = 0;
        st = sv.Innsgr(v, h, sc);
        if (st.fail) {
            restore();
            finish(4);
            return;
        }
        float hp = h, np_ = st.n;
        h = 1;
        bool met = false;
        for (;;) {
            if (sv.states > MAX_STATES) {
                restore();
                finish(9);
                return;
            }
            st = sv.Innsgr(v, h, sc);
            if (st.fail) {
                restore();
                finish(4);
                return;
            }
            // A larger h means more compression, so a force below N bounds h from above.
            if (N > st.n)
                hhi = h;
            else if (N < st.n)
                hlo = std::max(h, N <= 0 ? 0.0f : -1.0e20f);
            if (std::fabs(st.n - N) < tn) {
                met = true;
                break;
            }
            // The force no longer reacts to h. At a finite positive h that is a failure; at the
            // ends of the range the scale is merely too small.
            if (std::fabs(st.n - np_) < 1.0e-8f) {
                if (std::fabs(st.n - N) >= a * sv.fcd * 1.0e-5f && h > 0 && h < 1.0e10f) {
                    restore();
                    finish(8);
                    return;
                }
                break;
            }
            float hn = h + (N - st.n) * (h - hp) / (st.n - np_);
            if (hn <= hlo || hn >= hhi)
                hn = (hlo + hhi) / 2;
            if (hn < st.hlow)
                hn = st.hlow;
            hp = h;
            np_ = st.n;
            h = hn;
        }
        if (!met) { // the force is not reached at this scale: raise its lower end
            // At full scale the bracket closes at once and the call ends with code 8.
            slow = sc;
            sc = (sc + shigh) / 2;
            if (shigh - slow < 1.0e-6f) {
                restore();
                finish(8);
                return;
            }
            continue;
        }

        // 7. the direction of the internal moment
        float diff = std::fabs(st.dir - phi);
        // The second test catches the jump at 180 degrees: a difference of 359.98 counts as 0.02.
        if (diff >= tphi && 360 - diff >= tphi) {
            float vn = 0;
            if (!have_v) {
                v_mem = v;
                dir_mem = st.dir;
                have_v = true;
                // Multiplies the tangent of the starting angle by wanted over obtained moment
                // direction; an obtained mz/my of 0.8 for a wanted 1 raises it by 1.25.
                vn = Fnatan(dz * dz * MZ * std::fabs(st.my * MZ), dy * dy * MY * std::fabs(st.mz * MY));
                if (std::fabs(vn - v) < 1.0e-8f)
                    vn = v + 1;
            } else {
                if (st.dir < phi)
                    vlow = 0.9999f * v;
                else
                    vhigh = 1.0001f * v;
                // Change of direction taken the short way round, so that 350 becomes -10 and the
                // slope keeps its sign.
                float dd = st.dir - dir_mem;
                if (dd >= 180)
                    dd -= 360;
                else if (dd <= -180)
                    dd += 360;
                if (dd != 0)
                    vslope = (v - v_mem) / dd;
                vn = v + (phi - st.dir) * vslope;
                if (vn < vlow / 0.9999f || vn > vhigh / 1.0001f)
                    vn = (vlow + vhigh) / 2;
                if (std::fabs(st.dir - phi) < std::fabs(dir_mem - phi)) {
                    v_mem = v;
                    dir_mem = st.dir;
                }
            }
            while (vn > 180) {
                // Bracket and remembered angle move along with v, or the next secant step would
                // mix different turns.
                vn -= 360;
                vlow -= 360;
                vhigh -= 360;
                v_mem -= 360;
            }
            while (vn < -180) {
                vn += 360;
                vlow += 360;
                vhigh += 360;
                v_mem += 360;
            }
            v = vn;
            // After 20 angle steps, counted across scale changes, the bracket is opened again with
            // a looser direction and a tighter force tolerance.
            if (++angle_steps >= 20) {
                vlow = -360;
                vhigh = 360;
                if (tphi < 1.5f)
                    tphi *= 1.05f;
                if (tn > 1.0e-18f)
                    tn *= 0.1f;
                angle_steps = 0;
            }
            if (sv.states > MAX_STATES) {
                restore();
                finish(9);
                return;
            }
            continue;
        }

        // 8. the strain scale for the moment
        vlow = -360;
        vhigh = 360;
        if (mr < st.mres)
            shigh = sc;
        else
            slow = sc;
        // The search starts at scale 1, so the first balanced state is the ultimate one and yields
        // MRU. A shortfall above 1 % ends with code 2 and the strains of that state.
        if (sc >= 0.9999f) {
            OUT.MRU = st.mres;
            if (st.mres < mr - 0.01f * mr) {
                code = 2;
                break;
            }
            if (ISOLVE == 0)
                break;
        }
        // The relative 1 % test applies only to moments that are not tiny in themselves or beside
        // N; the second condition stops at the scale that N alone requires.
        const bool done = std::fabs(st.mres - mr) < (dy + dz) * a * sv.fcd * 2.5e-5f ||
                          (std::fabs(sc - s_start) < 1.0e-6f && st.mres > mr) ||
                          (mr >= 0.005f * std::fabs(N) && mr >= 0.1f && std::fabs(1 - st.mres / mr) < 0.01f);
        if (done)
            break;
        float sn;
        if (!have_s) {
            // First step in proportion to the moment: 200 wanted of 400 obtained halves the scale.
            // Later steps use the secant through the closest earlier state.
            sn = st.mres != 0 ? sc * (1 + (mr - st.mres) / st.mres) : 0.9f * sc;
        } else {
            sn = st.mres != m_mem ? sc + (mr - st.mres) * (sc - s_mem) / (st.mres - m_mem)
                                  : (slow + shigh) / 2;
        }
        if (!have_s || std::fabs(st.mres - mr) < std::fabs(m_mem - mr)) {
            s_mem = sc;
            m_mem = st.mres;
            have_s = true;
        }
        sn = std::clamp(sn, 0.0f, 1.0f);
        // Steps outside the bracket, and all steps from 41 evaluations on, bisect instead.
        if (sn <= slow || sn >= shigh || sv.states >= 41)
            sn = (slow + shigh) / 2;
        if (sv.states > MAX_STATES) {
            restore();
            finish(9);
            return;
        }
        sc = sn;
    }

    // 9. results: steel and concrete strains, the zero line and its intercepts
    OUT.EPSMIN = st.esmin;
    OUT.EPSMAX = st.esmax;
    OUT.EPSC = st.ec;
    OUT.ANGLE = v;
    OUT.DS = st.ds;
    const float c = std::cos(v * DEG), sn = std::sin(v * DEG);
    // zero line in section coordinates: (z - zc) cos v - (y - yc) sin v = eta0
    if (std::fabs(c) >= 1.0e-8f) {
        // Intercept at y = 0 in the caller's coordinates. Distances of 999.99 or more are reported
        // as positive 999.99, whatever their sign.
        const float z0 = zc + (st.eta0 - yc * sn) / c;
        OUT.ZNULL = std::fabs(z0) < 999.99f ? z0 : 999.99f;
    }
    if (std::fabs(sn) >= 1.0e-8f) {
        const float y0 = yc - (st.eta0 + zc * c) / sn;
        OUT.YNULL = std::fabs(y0) < 999.99f ? y0 : 999.99f;
    }
    restore();
    finish(code);
}

} // namespace tovu
