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

// The wedge with its foot at ZF and slip angle TH: the face's width at depth Z.
struct Face {
    float zf, tan_th;
    float width(float z) const { return std::max(zf - z, 0.0f) / tan_th; }
};

// Side shear of one wedge entry from a vertical pressure Q (ZK + L - Z) / L that spreads down from the
// level ZK under the strip XA..XE. At each depth only the part of the strip over the side face
// counts; the face narrows towards the foot, so the loaded width is cut where the face's edge passes
// the strip's edges and is linear in between.
float strip_shear(const Entry &en, const Face &face, float th, float za, float zb, float zk, float length,
                  float q, float xa, float xe) {
    const float ya = std::max(za, zk), yb = std::min(zb, zk + length);
    if (yb <= ya)
        return 0;
    auto loaded = [&](float z) { return std::max(0.0f, std::min(xe, face.width(z)) - std::max(xa, 0.0f)); };
    std::vector<float> cuts{ya, yb};
    for (const float x : {xe, xa}) {
        const float z = face.zf - x * face.tan_th;
        if (z > ya && z < yb)
            cuts.push_back(z);
    }
    std::sort(cuts.begin(), cuts.end());
    float t = 0;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const float z1 = cuts[k], z2 = cuts[k + 1];
        const float w1 = loaded(z1), w2 = loaded(z2);
        if (z2 <= z1 || w1 + w2 <= 0)
            continue;
        const float s1 = q * (zk + length - z1) / length, s2 = q * (zk + length - z2) / length;
        t += Tk(s1, s2, en.phi, en.k0, 0, th, z1, z2, w1, w2, z2 + 1, face.zf);
    }
    return t;
}

// The ground that rises behind the trench above the working level Z0, as far as it lies over the
// wedge's top (0 to W0): its weight [kN] on the panel length and the strip from the slope's start to
// W0 that carries it. Each soil entry above Z0 is a band of heights over the working level, bounded
// on the wall side by the slope line.
struct SlopeLoad {
    float weight = 0, from = 0, to = 0;
};

SlopeLoad slope_load(const std::vector<Entry> &soil, float z0, float w0, float length) {
    SlopeLoad s;
    const float x1 = berme.X1(1), dh = berme.DH(1);
    if (dh < kTol || x1 >= w0)
        return s;
    const float run = (berme.X2(1) - x1) / dh; // horizontal run of the slope line per metre of height
    for (const Entry &en : soil) {
        const float u_lo = std::max(z0 - en.bottom, 0.0f), u_top = std::min(z0 - en.top, dh);
        // above the height where the slope line reaches W0 the band lies beyond the wedge
        const float u_hi = run > 0 ? std::min(u_top, (w0 - x1) / run) : u_top;
        if (u_hi <= u_lo)
            continue;
        const float mean_width = w0 - x1 - run * (u_lo + u_hi) / 2;
        s.weight += en.gamma * (u_hi - u_lo) * mean_width * length;
    }
    s.from = x1, s.to = w0;
    return s;
}

// The wedge with its foot at ZF and slip angle TH, from the working level down.
Wedge wedge(const std::vector<Entry> &soil, float zf, float th, float length) {
    const float z0 = aushub.ZAUS(1);
    const float zl = z0 + length; // the soil stress on the side faces grows down to here only
    const Face face{zf, std::tan(th)};
    const SlopeLoad slope = slope_load(soil, z0, face.width(z0), length);
    const float slope_q = slope.weight > 0 ? slope.weight / (length * (slope.to - slope.from)) : 0.0f;
    Wedge w;
    float sigma = 0;
    bool first = true;
    for (const Entry &en : soil) {
        const float za = std::max(en.top, z0), zb = std::min(en.bottom, zf);
        if (zb <= za + 1e-6f)
            continue;
        const float wt = face.width(za), wb = face.width(zb), h = zb - za;
        const float g = (wt + wb) / 2 * length * en.gamma * h;
        const float s_top = sigma;
        sigma += en.gamma * std::max(0.0f, std::min(zb, zl) - za);
        float t = Tk(s_top, sigma, en.phi, en.k0, en.c, th, za, zb, wt, wb, zl, zf);
        float q = first ? slope.weight : 0.0f;
        first = false;
        if (slope_q > 0)
            t += strip_shear(en, face, th, za, zb, z0, length, slope_q, slope.from, slope.to);
        // Surcharges of side 1 acting on the wedge: their force on the level inside this entry, and
        // the shear that their spreading pressure adds on the side faces down to L below the level.
        for (int l = 1; l <= lasten.IANZLE; ++l) {
            if (lasten.LART(l) > 4)
                continue;
            const float zk = std::max(lasten.ZKLA(l), z0);
            if (zk > zb + kTol || zk >= zf)
                continue;
            const float xe = std::min(lasten.XELA(l), face.width(zk));
            if (zk >= za - kTol && zk <= zb + kTol && zk < zb && xe > lasten.XALA(l))
                q += lasten.QLA(l) * (xe - lasten.XALA(l)) * length;
            t += strip_shear(en, face, th, za, zb, zk, length, lasten.QLA(l), lasten.XALA(l), xe);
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
