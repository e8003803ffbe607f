// Crack check of a rectangular concrete wall section at one design point. Each face that the moments
// put in tension is checked in a load pass and a restraint pass; the steel stress comes from the
// strain plane of the cracked section, with the closed form of a cracked rectangle as fallback.
#include "incl/bempar.h"
#include "incl/quere.h"
#include "platform/runtime/arr.h"
#include "tovu/design/concrete.h"
#include "tovu/design/crack.h"

#include <algorithm>
#include <cmath>

namespace tovu {

// The square of the stress ratio lowers the factor, with 0.4 as the floor: SIGSR equal to SIGS
// gives 0.5, while a ratio of 1.2 would give 0.28 and so returns 0.4.
float crack_zeta(float SIGS, float SIGSR) {
    const float r = SIGSR / SIGS;
    return std::max(1 - 0.5f * r * r, 0.4f);
}

// SIGS and ES must share a unit. With ZETA 0.5, SIGS 200, DS 16, RHOR 0.02, K1 0.8, K2 0.5 and ES
// 200000 the bracket is 50 + 80 = 130 and the width 0.1105.
float crack_width(float ZETA, float SIGS, float DS, float RHOR, float K1, float K2, float ES) {
    return ZETA * SIGS * 1.7f * (50 + 0.25f * K2 * K1 * DS / RHOR) / ES;
}

// Solves crack_width for DS, so the two formulas must change together: the example there, entered
// with WK 0.1105, leads back over 130 - 50 = 80 to the diameter 16. Where the 50 alone uses up the
// width the result is negative, and Risswe clamps it to 0.
float admissible_diameter(float WK, float ZETA, float SIGS, float RHOR, float K1, float K2, float ES) {
    if (SIGS < 0)
        return 100;
    return (WK * ES / (1.7f * SIGS * ZETA) - 50) * RHOR / (0.25f * K1 * K2);
}

// Only slots 0 and 1 of each group of four in P are written, and solver_stress reads them with the
// same stride. Both layers lie at y = 0, layer 1 near the edge z = H/2 and layer 2 near z = -H/2.
void Qkoor(std::int16_t, float H, float, float B, float, float DBA, float DBI, float *P, RVec YL, RVec ZL) {
    const float y[4] = {-B / 2, -B / 2, B / 2, B / 2}, z[4] = {H / 2, -H / 2, -H / 2, H / 2};
    for (int i = 0; i < 4; ++i) {
        P[4 * i] = y[i];
        P[4 * i + 1] = z[i];
    }
    YL(1) = YL(2) = 0;
    ZL(1) = H / 2 - DBA;
    ZL(2) = DBI - H / 2;
}

namespace {

// One face of the check: layer 2 is the face in tension, at axis distance c from its face.
struct Face {
    float fc, betas, es, b, h, as1, as2, c; // areas in cm2 on entry
    float y1, z1, y2, z2;                   // layers
    float nz, mz, nl, ml;                   // restraint and load forces
    float ds, wkca;
    int restraint, mode;
    float rkzt, rke, betawn;
    // results
    float out1 = 0, out2 = 0, wk = 0, dsout = 99.9f, spacing = 0;
    std::int16_t err = 0;
};

// The steel stress [MN/m2] of the cracked section under the forces, or nothing when the solver fails.
bool solver_stress(const Face &f, float as1, float as2, float n, float m, float &sigma, float &x) {
    CrackSection s;
    float p[16];
    plat::Arr<float, 2> yl{}, zl{};
    // Only the corners are taken from this call, hence the zero axis distances; the layers come
    // from the Face, because Vbriss mirrors them for the outer face.
    Qkoor(5, f.h, 0, f.b, 0, 0, 0, p, RVec(yl), RVec(zl));
    for (int i = 1; i <= 4; ++i) {
        s.P(1, i) = p[4 * (i - 1)];
        s.P(2, i) = p[4 * (i - 1) + 1];
    }
    s.NP = 5;
    s.NS = 2;
    s.YS(1) = f.y1;
    s.ZS(1) = f.z1;
    s.AS(1) = as1;
    s.YS(2) = f.y2;
    s.ZS(2) = f.z2;
    s.AS(2) = as2;
    const DenwpoMaterials mat{.FC = f.fc,
                              .GAMC = 1,
                              .LAW = 0,
                              .ALPHA = 0.85f,
                              .BETAS = f.betas,
                              .GAMS = 1,
                              .ES = f.es,
                              .EPSCU = 3.5f,
                              .EPSSU = 5,
                              .GAMT = 1,
                              .GAMD = 1};
    DenwpoOut o;
    Denwpo(s, mat, -m, 0, n, 0, 1, o);
    if (o.FAIL != 0)
        return false;
    // EPSMAX is in per mille, and the stress is capped at betas. The next line turns ZNULL,
    // measured from mid-depth, into a depth below the edge z = h/2: h 0.8 and ZNULL 0.2 give x =
    // 0.2.
    sigma = std::min(f.es * o.EPSMAX * 0.001f, f.betas);
    x = f.h / 2 - o.ZNULL;
    return true;
}

struct PassResult {
    float wk = 0, ds = 100, spacing = 100;
};

// One pass (load or restraint) for the forces n, m with the bond factor k1 and the tensile strength fct.
PassResult run_pass(Face &f, float n, float m, float k1, float fct, bool restraint_pass, float &as1,
                    float &as2) {
    PassResult r;
    const float b = f.b, h = f.h, c = f.c;
    // Compares the edge stress with one percent of fct. The early return leaves as1 and as2
    // untouched and reports width 0 with diameter and spacing 100, which do not govern in the
    // minimum taken by Risswe.
    if (0.01f * fct > std::fabs(0.006f * m / (h * h * b)) + std::fabs(0.001f * n / (h * b)))
        return r; // too small to crack
    float lo = 0, hi = 100000, wlo = 1e36f, whi = 0;
    float ds = f.ds;
    bool tension = false;
    float k2 = 0.5f;
    if (std::fabs(n) + std::fabs(m) < 1e-10f)
        m = 1e-10f;
    // The area is a divisor below, and the first correction multiplies it, so an area of zero
    // could never grow. The floor of 1e-7 m2 is 0.001 cm2.
    if (as2 < 1e-7f)
        as2 = 1e-7f;
    // With normal tension above the bending stress no edge is compressed. The area then counts
    // both layers at twice the smaller one: 10 and 15 cm2 enter as 20.
    if (n > 0 && n / (b * h) > 6 * m / (b * h * h)) {
        tension = true;
        k2 = 1.0f;
    }
    // The assumed lever arm makes x0 equal to 0.45 d: h 0.8 and c 0.05 give d 0.75, z 0.6375 and
    // x0 0.3375. These values serve when the solver gives no result.
    const float d = h - c, z = 0.85f * d;
    float x0 = 3 * (d - z);
    if (!tension && x0 <= 0)
        x0 = h / 2 - h * h * h * (n / (b * h)) * b / 12 / m;
    float as = tension ? 2 * std::min(as1, as2) : as2;
    if (as <= 0)
        as = 1e-7f;
    float w = 0, rho = 0;
    int it = 0;
    for (;; ++it) {
        rho = as / (b * h);
        float sigsr = fct / rho;
        if (!tension)
            sigsr *= 0.2f;
        float sigs = 0, x = x0, hef = 2.5f * c;
        bool solved = false;
        if (!tension)
            solved = solver_stress(f, as1 * 1e4f, as * 1e4f, n, m, sigs, x);
        if (!solved) {
            // The moment is moved to the axis of the tension steel, so that n can act there
            // directly. In full tension the divisor is h/2 - c because the area already holds both
            // layers. The division by 1000 leads from kN/m2 to MN/m2.
            const float ms = m - (h / 2 - c) * n;
            sigs = tension ? m / (as * (h / 2 - c)) + n / as : (n + ms / z) / as;
            sigs /= 1000;
            x = x0;
        }
        hef = std::max(std::min(hef, tension ? h / 2 : (h - x) / 3), 1e-5f);
        float zeta = crack_zeta(sigs, sigsr);
        if (restraint_pass) {
            zeta = 0.5f;
            sigs = std::min(sigs, sigsr);
        }
        float rhor = as / (b * hef);
        if (tension)
            rhor /= 2;
        // Mode 2 has no given diameter: the admissible one is computed at the allowed width and
        // the loop ends in its first round, so the steel is not increased.
        if (f.mode == 2) {
            ds = admissible_diameter(f.wkca, zeta, sigs, rhor, k1, k2, f.es);
            w = f.wkca;
        } else {
            w = crack_width(zeta, sigs, ds, rhor, k1, k2, f.es);
        }
        if (it == 0) {
            // The present steel is accepted up to 3 percent over the limit, for example 0.206 for
            // 0.2. Otherwise it becomes the lower bound and the next trial overshoots on purpose:
            // 0.001 m2 with width 0.3 leads to 0.003 m2.
            if (1.03f * f.wkca > w || f.mode == 2)
                break; // the reinforcement present suffices
            lo = as;
            wlo = w;
            as = 2 * as * w / f.wkca;
            continue;
        }
        if (std::fabs(f.wkca - w) / f.wkca < 0.03f || it > 100)
            break;
        // An upper bound below 0.2 cm2 is taken as it stands with its own width, since it is known
        // to keep the limit and further halving gains nothing.
        if (hi < 2e-5f) {
            as = hi;
            w = whi;
            break;
        }
        // Ends the search where the width jumps past the 3 percent band; only a trial that keeps
        // the limit may be accepted here.
        if (f.wkca > w && hi - lo < 1e-7f)
            break;
        if (f.wkca >= w) {
            hi = as;
            whi = w;
        } else {
            lo = as;
            wlo = w;
        }
        as = (lo + hi) / 2;
    }
    (void)wlo;
    if (it > 0) {
        if (tension)
            as1 = as2 = as / 2;
        else
            as2 = as;
    }
    if (it > 100)
        f.err = 100;
    r.wk = w;
    r.ds = ds;
    // The spacing is in cm: diameter 16 mm and 0.001 m2 per metre give about 20.1. In full tension
    // each layer holds half the steel, so the spacing doubles.
    r.spacing = ds * ds * 3.14159274f / (h * rho * 40000);
    if (tension)
        r.spacing *= 2;
    return r;
}

void Risswe(Face &f) {
    f.err = 0;
    // restraint coefficient by the wall thickness
    float k = 1.0f;
    if (f.restraint != 0) {
        // A given rke takes precedence. Otherwise the coefficient falls without a jump from 0.8 at
        // 0.3 m to 0.6 at 0.8 m; a wall of 0.5 m gets 0.72.
        if (f.rke > 0)
            k = f.rke;
        else if (f.h > 0.8f)
            k = 0.6f;
        else if (f.h > 0.3f)
            k = 0.6f + 0.4f * (0.8f - f.h);
        else
            k = 0.8f;
    }
    const float r = f.rkzt * k * 0.3f / 0.25f;
    float as1 = f.as1 * 1e-4f, as2 = f.as2 * 1e-4f;
    const float fct = std::max(0.25f * std::pow(f.betawn, 0.66667f), 2.5f);

    // The areas are passed by reference, so the restraint pass starts from the steel that the load
    // pass has already raised.
    PassResult load = run_pass(f, f.nl, f.ml, 0.8f, fct, false, as1, as2);
    if (std::fabs(f.ml) + std::fabs(f.nl) < 1e-10f)
        load.ds = load.spacing = 100;
    f.wk = load.wk;
    f.dsout = load.ds;
    f.spacing = load.spacing;

    if (f.restraint == 1 && f.err == 0) {
        float nl = f.nl, ml = f.ml;
        float sigl = (6 * ml / (f.h * f.h * f.b) + nl / (f.b * f.h)) / 1000;
        const bool marker = f.nz >= 1000000 || f.mz >= 1000000;
        if (marker || fct * r >= sigl) {
            if (marker) {
                nl = ml = sigl = 0;
            }
            // Only the part of the restraint that lifts the edge stress to the cracking value is
            // applied: with fct * r = 2, sigl 0.5 and sigr 3 the share is 0.5. The clamp keeps it
            // from exceeding the given restraint.
            const float sigr = (6 * f.mz / (f.h * f.h * f.b) + f.nz / (f.b * f.h)) / 1000;
            const float share =
                std::clamp(std::fabs(sigr) > 1e-10f ? (fct * r - sigl) / sigr : 1.0f, 0.0f, 1.0f);
            PassResult rp =
                run_pass(f, share * f.nz + nl, share * f.mz + ml, 0.8f * k, fct * r, true, as1, as2);
            if (rp.wk > f.wk)
                f.wk = rp.wk;
            f.dsout = std::min(f.dsout, rp.ds);
            f.spacing = std::min(f.spacing, rp.spacing);
        }
    }
    // A pass in full tension may set the stronger layer to the lower common area, so the areas on
    // entry are the least that is returned.
    f.out1 = std::max(as1 * 1e4f, f.as1);
    f.out2 = std::max(as2 * 1e4f, f.as2);
    f.dsout = std::clamp(f.dsout, 0.0f, 99.9f);
    f.spacing = std::clamp(f.spacing, 0.0f, 99.9f);
    f.wk = std::max(f.wk, 0.0f);
}

} // namespace

void Vbriss(float N, float M, std::int16_t ISEC, float ASA, float ASI, VbrissOut &OUT) {
    OUT = VbrissOut{};
    const int q = ISEC;
    const float a1 = std::max(quere.AS1V(q), ASA), a2 = std::max(quere.AS2V(q), ASI);
    float p[16];
    plat::Arr<float, 2> yl{}, zl{};
    Qkoor(5, quere.DW(q), 0, quere.BK(q), 0, quere.DBA(q), quere.DBI(q), p, RVec(yl), RVec(zl));
    int restraint = 1;
    const int mode = quere.DUI(q) > 1e-8f ? 0 : 2;
    OUT.ASKA = a1;
    OUT.ASKI = a2;
    const float nl = bempar.FAKL * N, ml = bempar.FAKL * M, nz = bempar.FAKZ * N, mz = bempar.FAKZ * M;
    OUT.NRIL = nl;
    OUT.MRIL = ml;
    OUT.NRIZ = nz;
    OUT.MRIZ = mz;
    if (std::fabs(nz) + std::fabs(mz) < 1e-8f)
        restraint = 0;
    if (std::fabs(nl) + std::fabs(ml) + std::fabs(nz) + std::fabs(mz) < 1e-8f)
        return;
    if (!(quere.DW(q) > 0) || !(quere.BK(q) > 0) || !(bempar.WKCA > 0))
        return; // without a section or a crack width there is nothing to check: the presets stay

    Face base{.fc = bempar.BETAR / 0.85f,
              .betas = bempar.BETAS,
              .es = bempar.ESTAHL / 1000,
              .b = quere.BK(q),
              .h = quere.DW(q),
              .as1 = a1,
              .as2 = a2,
              .c = quere.DBI(q),
              .y1 = yl(1),
              .z1 = zl(1),
              .y2 = yl(2),
              .z2 = zl(2),
              .nz = nz,
              .mz = mz,
              .nl = nl,
              .ml = ml,
              .ds = quere.DUI(q),
              .wkca = bempar.WKCA,
              .restraint = restraint,
              .mode = mode,
              .rkzt = bempar.RKZT,
              .rke = bempar.RKE,
              .betawn = bempar.BETAWN};
    // inner face: positive moments put it in tension
    if (mz > 0 || ml > 0) {
        Face f = base;
        Risswe(f);
        OUT.ASKA = f.out1;
        OUT.ASKI = f.out2;
        OUT.WK = f.wk;
        OUT.DS = f.dsout;
        OUT.SS = f.spacing;
        OUT.ERR = f.err;
        if (f.err > 0 || !(mz < 0 || ml < 0))
            return;
    }
    // outer face: the section mirrored, the moments negated
    Face f = base;
    // Mirroring swaps the layers and their signs: layers at 0.35 and -0.34 become 0.34 and -0.35.
    // The areas come from OUT, so steel added for the inner face counts here. A case with normal
    // force alone is also checked here, as it skips the inner face.
    f.mode = quere.DUA(q) > 1e-8f ? 0 : 2;
    f.as1 = OUT.ASKI;
    f.as2 = OUT.ASKA;
    f.z1 = -zl(2);
    f.z2 = -zl(1);
    f.c = quere.DBA(q);
    f.ds = quere.DUA(q);
    f.ml = -ml;
    f.mz = -mz;
    Risswe(f);
    OUT.ASKI = std::max(OUT.ASKI, f.out1);
    OUT.ASKA = std::max(OUT.ASKA, f.out2);
    OUT.WK = f.wk;
    OUT.DS = f.dsout;
    OUT.SS = f.spacing;
    OUT.ERR = f.err;
}

} // namespace tovu
