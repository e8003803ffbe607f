// The slurry trench check: a grid of foot depths and slip angles, per wedge the weights, surcharges
// and side shear of its soil entries, and the safety of the most critical foot depth.
#include "tovu/checks/sischl.h"

#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/const.h"
#include "incl/eindat.h"
#include "incl/lasten.h"
#include "incl/rech1.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/diagram.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tovu {

Sischr sischr;

namespace {

constexpr float kTol = 0.001f;

// One soil entry of the check: a layer of side 1, split at the water level and the working level.
struct Entry {
    float top, bottom, phi, k0, c, gamma;
};

// The entries of side 1 from ZSPEG down; false when a layer is thinner than the tolerance.
bool soil_entries(std::vector<Entry> &out, float &phi_min) {
    const float zw = wasser.ZW(1), zwork = aushub.ZAUS(1);
    float zt = berme.ZSPEG;
    phi_min = 90 * konst.RAD;
    for (int i = 1; i <= boden.IANZS(1); ++i) {
        const float zb = zt + boden.DZ(i, 1);
        const float phi = boden.PHI(i, 1);
        phi_min = std::min(phi_min, phi);
        std::vector<float> cuts{zt};
        for (float level : {std::min(zw, zwork), std::max(zw, zwork)}) {
            std::int16_t pos = 0, ierr = 0;
            Chkz(zt, zb, level, kTol, pos, ierr);
            if (ierr != 0)
                return false;
            if (pos == 2 && level > cuts.back() + kTol)
                cuts.push_back(level);
        }
        cuts.push_back(zb);
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            const bool wet = cuts[k + 1] > zw + kTol;
            out.push_back({cuts[k], cuts[k + 1], phi, 1 - std::sin(phi), boden.CA(i, 1) / 1.5f,
                           wet ? boden.GAW(i, 1) : boden.GA(i, 1)});
        }
        zt = zb;
    }
    return true;
}

struct Wedge {
    float e = 0, g = 0, q = 0, t = 0;
};

// The wedge with its foot at ZF and slip angle TH, from the working level down.
Wedge wedge(const std::vector<Entry> &soil, float zf, float th, float length) {
    const float z0 = aushub.ZAUS(1);
    const float zl = z0 + length; // the soil stress on the side faces grows down to here only
    const float tan_th = std::tan(th);
    auto width = [&](float z) { return std::max(zf - z, 0.0f) / tan_th; };
    Wedge w;
    float sigma = 0;
    for (const Entry &en : soil) {
        const float za = std::max(en.top, z0), zb = std::min(en.bottom, zf);
        if (zb <= za + 1e-6f)
            continue;
        const float wt = width(za), wb = width(zb), h = zb - za;
        const float g = (wt + wb) / 2 * length * en.gamma * h;
        const float s_top = sigma;
        sigma += en.gamma * std::max(0.0f, std::min(zb, zl) - za);
        float t = Tk(s_top, sigma, en.phi, en.k0, en.c, th, za, zb, wt, wb, zl, zf);
        float q = 0;
        // Surcharges of side 1 acting on the wedge: their force on the level inside this entry, and
        // the shear that their spreading pressure adds on the side faces down to L below the level.
        for (int l = 1; l <= lasten.IANZLE; ++l) {
            if (lasten.LART(l) > 4)
                continue;
            const float zk = std::max(lasten.ZKLA(l), z0);
            if (zk > zb + kTol || zk >= zf)
                continue;
            const float x_slip = width(zk);
            const float xe = std::min(lasten.XELA(l), x_slip);
            if (zk >= za - kTol && zk <= zb + kTol && zk < zb && xe > lasten.XALA(l))
                q += lasten.QLA(l) * (xe - lasten.XALA(l)) * length;
            const float ya = std::max(za, zk), yb = std::min(zb, zk + length);
            const float from = std::max(lasten.XALA(l), wb), to = std::min({lasten.XELA(l), wt, x_slip});
            if (yb > ya && to > from) {
                const float s1 = lasten.QLA(l) * (zk + length - ya) / length;
                const float s2 = lasten.QLA(l) * (zk + length - yb) / length;
                t += Tk(s1, s2, en.phi, en.k0, 0, th, ya, yb, to - from, to - from, yb + 1, zf);
            }
        }
        w.g += g;
        w.q += q;
        w.t += t;
        w.e += (g + q - 2 * t * std::sin(th)) * std::tan(th - en.phi) - 2 * t * std::cos(th);
    }
    return w;
}

} // namespace

float Tk(float S1, float S2, float PHI, float K0, float C, float TH, float ZA, float ZB, float WA, float WB,
         float ZC, float ZF) {
    const float s1 = std::tan(PHI) * K0 * S1 + C;
    const float s2 = std::tan(PHI) * K0 * S2 + C;
    float r = (ZB - ZA) * (WA + WB) * s1 / 2;
    if (ZC <= ZA)
        return r;
    if (ZC >= ZB)
        return r + (WA / 2 - (WA - WB) / 3) * (ZB - ZA) * (s2 - s1);
    const float t = (ZF - ZC) / std::tan(TH);
    return r + (WA / 2 - (WA - t) / 3) * (ZC - ZA) * (s2 - s1) + (ZB - ZC) * (WB + t) * (s2 - s1) / 2;
}

void Sischl(SischlRecord &REC, std::int16_t &ISTAT) {
    const StageCase &c = eindat.stage;
    const float length = c.R76(19), gamma_s = c.R76(20), z_s = c.R76(21);
    const int nz = c.R75(34);
    REC = SischlRecord{};
    REC(1) = length, REC(2) = gamma_s, REC(3) = z_s;
    REC(13) = konst.RNULL;
    ISTAT = 0;
    sischr.STEP.clear();

    const float z0 = aushub.ZAUS(1);
    const float foot = aushub.ZAUS(2) + rech.TT - berme.DH(2);
    if (length <= 0 || nz <= 0 || foot <= z0 + kTol) {
        ISTAT = 2;
        return;
    }
    if (berme.DH(1) >= kTol) {
        ISTAT = 4;
        return;
    }
    std::vector<Entry> soil;
    float phi_min = 0;
    if (!soil_entries(soil, phi_min)) {
        ISTAT = 3;
        return;
    }
    const float dz = (foot - z0) / static_cast<float>(nz);
    float best = -konst.RNULL;
    bool pushed = false;
    for (int j = 1; j <= nz; ++j) {
        const float zf = z0 + dz * static_cast<float>(j);
        Wedge crit;
        float crit_deg = 0;
        bool any = false;
        for (int step = 1;; ++step) {
            const float deg = 80.5f - 0.5f * static_cast<float>(step);
            const float th = deg * konst.RAD;
            if (th < phi_min - 1e-6f || deg <= 0)
                break;
            const Wedge w = wedge(soil, zf, th, length);
            if (!any || w.e >= crit.e) {
                crit = w;
                crit_deg = deg;
                any = true;
            }
        }
        const float s = zf > z_s ? 0.5f * gamma_s * length * (zf - z_s) * (zf - z_s) : 0.0f;
        const float zw = wasser.ZW(1);
        const float w = zw < zf ? 0.5f * wasser.WFL * length * (zf - zw) * (zf - zw) : 0.0f;
        const bool pushes = any && crit.e > 0;
        const float eta = pushes ? (s - w) / crit.e : -konst.RNULL;
        const float w0 = any ? (zf - z0) / std::tan(crit_deg * konst.RAD) : 0.0f;
        sischr.STEP.push_back({.ZF = zf,
                               .DEG = crit_deg,
                               .W0 = w0,
                               .G = crit.g,
                               .Q = crit.q,
                               .T = crit.t,
                               .E = crit.e,
                               .S = s,
                               .W = w,
                               .ETA = eta});
        if (!pushes)
            continue;
        pushed = true;
        if (eta < best) {
            best = eta;
            const SischlStep &r = sischr.STEP.back();
            REC(4) = r.ZF, REC(5) = r.W0, REC(6) = r.DEG;
            REC(7) = r.G, REC(8) = r.Q, REC(9) = r.T, REC(10) = r.E;
            REC(11) = r.S, REC(12) = r.W, REC(13) = r.ETA;
        }
    }
    if (!pushed) {
        ISTAT = 1;
        REC = SischlRecord{};
        REC(1) = length, REC(2) = gamma_s, REC(3) = z_s;
        REC(13) = konst.RNULL;
    }
}

} // namespace tovu
