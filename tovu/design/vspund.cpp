// Stress design of a sheet-pile wall at one design point: the choice of a profile from the profile
// table, the stresses including the second-order moment of the wall's deflection scaled to the
// profile's stiffness, or the check of a section given by its values.
#include "incl/quesp.h"
#include "incl/spund.h"
#include "tovu/design/sheetpile.h"

#include <algorithm>
#include <cmath>

namespace tovu {

void Seastr(std::int16_t NK, std::int16_t NG, const plat::Arr<std::int16_t, 10> &IK,
            const plat::Arr<std::int16_t, 10> &IG, std::int16_t &NC, plat::Arr<std::int16_t, 150> &LIST) {
    NC = 0;
    for (int p = 1; p <= spund.ispanz; ++p)
        for (int i = 1; i <= NK; ++i) {
            if (spund.FNAM(IK(i)).view()[0] != spund.p1(p).view()[0])
                continue;
            for (int j = 1; j <= NG; ++j)
                if (spund.PART(IG(j)).view()[0] == spund.p2(p).view()[0] && NC < 150)
                    LIST(++NC) = static_cast<std::int16_t>(p);
        }
}

namespace {

// Stresses of one profile; false when its area or section modulus is not given.
bool profile_stresses(int p, const plat::Arr<std::int16_t, 4> &KPS, const plat::Arr<float, 4> &N,
                      const plat::Arr<float, 4> &M, float WMAX, float EI, float ES, plat::Arr<float, 4> &sig,
                      float &smax) {
    const float a = spund.RQ(p, 6), w = spund.RQ(p, 8), i = spund.RQ(p, 11);
    if (a <= 0 || w <= 0)
        return false;
    // eccentricity of the normal force: the deflection scaled from the analysis to this profile
    const float u = i > 0 && ES > 0 ? WMAX * EI / (i * ES / 1.0e8f) : WMAX;
    smax = 0;
    for (int s = 1; s <= 4; ++s) {
        sig(s) = 0;
        if (KPS(s) == 0)
            continue;
        const float s1 = std::fabs(10 * (N(s) * u / 10 / w + 100 * M(s) / w + N(s) / a));
        const float s2 = std::fabs(10 * (N(s) / a - 100 * M(s) / w + N(s) * u / 10 / w));
        sig(s) = std::max(s1, s2);
        smax = std::max(smax, sig(s));
    }
    return true;
}

} // namespace

void Vspund(const plat::Arr<std::int16_t, 4> &KPS, const plat::Arr<float, 4> &N, const plat::Arr<float, 4> &M,
            float WMAX, float SIGZUL, float EI, float ES, std::int16_t NSEC, std::int16_t &NPROF,
            std::int16_t &FLAG, plat::Arr<float, 4> &SIG) {
    FLAG = -1;
    SIG.fill(0);
    if (NSEC >= 1) { // a section given by its values
        const int a = NSEC;
        if (!(quesp.FRASP(a) > 0) || !(quesp.FRISP(a) > 0)) {
            FLAG = 0; // a section without area or moment of inertia cannot carry anything
            return;
        }
        for (int s = 1; s <= 4; ++s) {
            const float e1 = N(s) < 0 ? quesp.FREU(a) : quesp.FREO(a);
            const float sn = ((WMAX / 1000) * N(s) / quesp.FRISP(a) * e1 + N(s) / quesp.FRASP(a)) / 1000;
            const float fa = M(s) < 0 ? quesp.FREU(a) : quesp.FREO(a);
            const float fc = M(s) < 0 ? quesp.FREO(a) : quesp.FREU(a);
            const float sa = M(s) / quesp.FRISP(a) * fa / 1000, sc = M(s) / quesp.FRISP(a) * fc / 1000;
            SIG(s) = std::max(std::fabs(sn - sc), std::fabs(sn + sa));
            if (SIG(s) > SIGZUL)
                FLAG = 0;
        }
        return;
    }

    // the candidates: by designation, else by class and group. Every way to none (a choice that
    // does not fit the table, no candidate, no candidate with section values) reports no profile,
    // never the profile of an earlier call.
    NPROF = 0;
    plat::Text<4> cls = quesp.CPR1;
    plat::Text<5> grp = quesp.CPR2.view();
    plat::Arr<plat::Text<4>, 5> des = quesp.CPR3;
    std::int16_t nk = 0, ng = 0, nb = 0, status = 0, err = 0, nc = 0;
    plat::Arr<std::int16_t, 10> ik{}, ig{};
    plat::Arr<std::int16_t, 150> ip{}, list{};
    Chkpro(cls, grp, des, nk, ng, nb, ik, ig, ip, 2, status, err);
    if (status != 0 || err != 0)
        return;
    if (nb > 0) {
        list = ip;
        nc = nb;
    } else {
        Seastr(nk, ng, ik, ig, nc, list);
    }

    float best = 9.99e24f, least = -9.99e24f;
    int best_p = -1, least_p = -1;
    plat::Arr<float, 4> best_sig{}, least_sig{}, sig{};
    for (int j = 1; j <= nc; ++j) {
        const int p = list(j);
        float smax = 0;
        if (!profile_stresses(p, KPS, N, M, WMAX, EI, ES, sig, smax))
            continue;
        const float reserve = SIGZUL - smax;
        if (SIGZUL >= smax) {
            if (reserve < best) {
                best = reserve;
                best_p = p;
                best_sig = sig;
            }
        } else if (reserve > least) {
            least = reserve;
            least_p = p;
            least_sig = sig;
        }
    }
    if (best_p > 0) {
        NPROF = static_cast<std::int16_t>(best_p);
        SIG = best_sig;
    } else if (least_p > 0) {
        NPROF = static_cast<std::int16_t>(-least_p);
        SIG = least_sig;
    }
}

} // namespace tovu
