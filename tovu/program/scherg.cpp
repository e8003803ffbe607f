// The stage result file: one record plan per section for its writer and its reader, and Scherg,
// which fills the sections of one sub-step from the engine's blocks.
#include "tovu/program/ergebn.h"

#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/bettun.h"
#include "incl/const.h"
#include "incl/erddr1.h"
#include "incl/grube.h"
#include "incl/quekr.h"
#include "incl/quepr.h"
#include "incl/rech1.h"
#include "incl/tovucm.h"
#include "platform/runtime/channel.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/program/meldung.h"
#include "tovu/program/record_items.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

constexpr int kMaxSectionRows = kMaxErgRows;

// The records of the section plan as framed records of a channel, for the writer and the reader.
template <class Records> class ChannelIo {
public:
    explicit ChannelIo(int unit) : records_(unit, plat::channels()) {}
    int reals(const char *, RealSlots slots) {
        Items items;
        for (const RealSlot &s : slots)
            items.emplace_back(s.value);
        return records_.record(items);
    }
    int real(const char *, float &v) { return records_.record({v}); }
    int integer(const char *, std::int16_t &v) { return records_.record({v}); }
    int letter(const char *, char &v) {
        plat::Text<1> t(std::string(1, v));
        if (int st = records_.record({t}); st != 0)
            return st;
        v = t.view()[0];
        return 0;
    }

private:
    Records records_;
};

float assoc(const plat::Arr<float, MAX_RESULT_POINTS> &a, int i, bool jump, float fakt) {
    return (jump ? std::max(a(i), a(i + 1)) : a(i)) * fakt;
}

bool design_point(int i) {
    return (rech.ITSCH(i) & 1) != 0 || (rech.ITSCH(i) & 8) != 0;
}

// Section 3: the design points with their extremes, the largest deflection and the depths of the
// field moments below the lowest support.
void design_section(ErgSection &s, float fakt) {
    s.code = DesignPoint::kSection;
    const float rnull = konst.RNULL;
    float mmax = rnull, qmax = rnull, mmin = -rnull, qmin = -rnull;
    Extremes &x = s.extremes;
    x = Extremes{};
    rech.WMAX = 0;
    const float lowest = aushub.IANZA >= 1 ? grube.ZAL(aushub.INDAH(aushub.IANZA)) : 0;
    float mfield = 0, mbeyond = 0;
    bool after_field = false;
    for (int i = 1; i <= rech.NERG; ++i) {
        if (std::fabs(rech.RWW(i)) > std::fabs(rech.WMAX)) {
            rech.WMAX = rech.RWW(i);
            rech.ZWMAX = rech.ZERG(i);
        }
        if (!design_point(i))
            continue;
        const float m = rech.RMO(i) * fakt, n = rech.RNO(i) * fakt, q = rech.RQU(i) * fakt;
        s.design.push_back({.hdrucu = rech.HDRUCU(i),
                            .hdrucn = rech.HDRUCN(i),
                            .moment = m,
                            .normal = n,
                            .shear = q,
                            .deflection = rech.RWW(i),
                            .depth = rech.ZERG(i)});
        const bool jump = i < rech.NERG && std::fabs(rech.ZERG(i + 1) - rech.ZERG(i)) <= 0.001f;
        if (m > mmax) {
            mmax = m;
            x.max_moment = {.m = m, .n = assoc(rech.RNO, i, jump, fakt), .q = assoc(rech.RQU, i, jump, fakt)};
        }
        if (q > qmax) {
            qmax = q;
            x.max_shear = {.m = assoc(rech.RMO, i, jump, fakt), .n = assoc(rech.RNO, i, jump, fakt), .q = q};
        }
        if (m < mmin) {
            mmin = m;
            x.min_moment = {.m = m, .n = assoc(rech.RNO, i, jump, fakt), .q = assoc(rech.RQU, i, jump, fakt)};
        }
        if (q < qmin) {
            qmin = q;
            x.min_shear = {.m = assoc(rech.RMO, i, jump, fakt), .n = assoc(rech.RNO, i, jump, fakt), .q = q};
        }
        // Below the lowest support: the depth of the largest field moment, then of the smallest
        // moment beyond it.
        if (aushub.IANZA >= 1 && rech.ZERG(i) > lowest) {
            if (m > 0 && m > mfield) {
                mfield = m;
                rech.ZFMAXM = rech.ZERG(i);
                after_field = true;
                mbeyond = 0;
            } else if (after_field && m < mbeyond) {
                mbeyond = m;
                rech.ZSMINM = rech.ZERG(i);
            }
        }
    }
    rech.NANZDR = static_cast<std::int16_t>(s.design.size());
}

using Line = plat::Arr<float, kMaxSectionRows>;

// A diagram: depths, ordinates and their count.
struct Diagram {
    Line z{}, v{};
    std::int16_t n = 0;
};

// The diagram's ordinates at the depths Z(1..N) (of a jump at one depth the upper value first, the
// lower one for a second point at that depth). False when the combination fails.
bool at_depths(Diagram &d, Line &z, std::int16_t n, Line &out) {
    out.fill(0.0f);
    if (d.n <= 0 || n <= 0)
        return true;
    Line uz{}, uv{}, none{};
    plat::Arr<std::int16_t, kMaxSectionRows> mark{};
    std::int16_t nu = 0, ierr = 0;
    Polso1(kMaxSectionRows, RVec(z), RVec(none), n, RVec(d.z), RVec(d.v), d.n, -1, 0, RVec(uz), RVec(uv), nu,
           IVec(mark), ierr);
    if (ierr != 0)
        return false;
    int k = 1;
    for (int i = 1; i <= n; ++i) {
        while (k < nu && uz(k) < z(i) - 0.001f)
            ++k;
        out(i) = uv(k);
        if (k < nu && i < n && std::fabs(z(i + 1) - z(i)) < 0.001f && std::fabs(uz(k + 1) - z(i)) < 0.001f)
            ++k;
    }
    return true;
}

// The limit the soil in front of the wall sets on the subgrade pressure (side 2) and the one behind
// it (side 1), as the bedding iteration takes them.
Diagram limit_diagram(int side) {
    Diagram d;
    const bool resistance =
        side == 1 || erddru.KER == 1 || (erddru.KER == 2 && aushub.KATYP == 2) || grube.KW == 2;
    const int n = resistance ? erddru.NWI(side) : erddru.NWR(side);
    d.n = static_cast<std::int16_t>(std::clamp(n, 0, kMaxSectionRows));
    for (int i = 1; i <= d.n; ++i) {
        d.z(i) = resistance ? erddru.ZWI(i, side) : erddru.ZWR(i, side);
        d.v(i) = resistance ? erddru.EWI(i, side) : -erddru.EWR(i, side);
    }
    return d;
}

// The columns of section 1 while it is assembled: depth, pressure, modulus / 1000, the two limits.
struct SubgradePoints {
    Line z{}, p{}, c{}, lim1{}, lim2{};
    std::int16_t n = 0;
};

// Re-grids the section on the union of its depths and the depths of LIMIT (side SIDE), cut at the
// toe: the limit is taken from its diagram, the other columns are interpolated between the points.
bool merge_limit(SubgradePoints &pts, Diagram &limit, int side) {
    Line uz{}, uv{}, none{};
    plat::Arr<std::int16_t, kMaxSectionRows> mark{};
    std::int16_t nu = 0, ierr = 0;
    Polso1(kMaxSectionRows, RVec(pts.z), RVec(none), pts.n, RVec(limit.z), RVec(limit.v), limit.n, -1, 0,
           RVec(uz), RVec(uv), nu, IVec(mark), ierr);
    if (ierr != 0)
        return false;
    Cut(RVec(uz), RVec(uv), nu, aushub.ZF, 0, kMaxSectionRows, RVec(uz), RVec(uv), nu, ierr);
    if (ierr != 0)
        return false;
    Diagram cols[4];
    Line *src[4] = {&pts.p, &pts.c, &pts.lim1, &pts.lim2};
    Line out[4];
    for (int k = 0; k < 4; ++k) {
        cols[k].n = pts.n;
        cols[k].z = pts.z;
        cols[k].v = *src[k];
        if (!at_depths(cols[k], uz, nu, out[k]))
            return false;
    }
    pts.z = uz;
    pts.p = out[0], pts.c = out[1], pts.lim1 = out[2], pts.lim2 = out[3];
    Line &lim = side == 1 ? pts.lim1 : pts.lim2;
    for (int i = 1; i <= nu; ++i)
        lim(i) = std::max(uv(i), 0.0f);
    pts.n = nu;
    return true;
}

// Section 1: the subgrade points of the passive side above the toe with modulus, limits and
// pressure. Returns 0 written, 23 no part of the table above the toe (no section, the caller goes
// on with the supports), 1 a diagram operation failed, 22 more subgrade points than result points.
std::int16_t subgrade_section(ErgSection &s) {
    s.code = SubgradePoint::kSection;
    const float rnull = konst.RNULL;
    rech.NERBE = rech.NERG;
    std::int16_t n = 0, ierr = 0;
    Cut(RVec(bettun.ZBET), RVec(bettun.CBET), bettun.NBET, aushub.ZF, 0, BED_POINTS, RVec(bettun.ZBET),
        RVec(bettun.CBET), n, ierr);
    if (ierr == 7113) {
        rech.NERBE = 0;
        return 23;
    }
    if (ierr != 0)
        return 1;
    bettun.NBET = n;
    const bool side1 = bettun.KBIT(1) == 1, side2 = bettun.NBETTI(2) >= 1;
    const bool modulus = bettun.KBEW > 0 || bettun.KBAUS > 0;
    Diagram limit2 = limit_diagram(2), limit1 = limit_diagram(1);

    // The point where the pressure exceeds the resistance most is marked for the design.
    if (bettun.KBEW == 0) {
        Line z{}, epgr{};
        const std::int16_t nr = std::min<std::int16_t>(rech.NERG, kMaxSectionRows);
        for (int i = 1; i <= nr; ++i)
            z(i) = rech.ZERG(i);
        if (!at_depths(limit2, z, nr, epgr))
            return 1;
        for (int i = 1; i <= nr; ++i)
            bettun.EPGR(i) = epgr(i);
        if (bettun.KBIT(1) != 1) {
            int worst = 0;
            float excess = 0.001f;
            for (int i = 1; i <= std::min<int>(nr, bettun.NBET); ++i)
                if (bettun.PBET(i) - epgr(i) > excess)
                    excess = bettun.PBET(i) - epgr(i), worst = i;
            if (worst > 0)
                rech.ITSCH(worst) = static_cast<std::int16_t>(rech.ITSCH(worst) | 8);
        }
    }

    bettun.PBET2 = bettun.PBET;
    SubgradePoints pts;
    for (int i = 1; i <= bettun.NBET; ++i) {
        if (!design_point(i))
            continue;
        if (pts.n >= rech.NERBE || pts.n >= kMaxSectionRows)
            return 22;
        ++pts.n;
        pts.z(pts.n) = bettun.ZBET(i);
        pts.p(pts.n) = bettun.PBET(i);
        pts.c(pts.n) = bettun.CBET(i) / 1000;
    }
    if (side2 && !merge_limit(pts, limit2, 2))
        return 1;
    if (side1 && !merge_limit(pts, limit1, 1))
        return 1;
    rech.NERBE = pts.n;
    for (int i = 1; i <= pts.n; ++i)
        s.subgrade.push_back({.modulus = modulus ? pts.c(i) : rnull,
                              .limit_side1 = side1 ? pts.lim1(i) : rnull,
                              .limit_side2 = side2 ? pts.lim2(i) : rnull,
                              .pressure = pts.p(i),
                              .depth = pts.z(i)});
    return 0;
}

void support_section(ErgSection &s) {
    const float rnull = konst.RNULL;
    const std::int16_t inull = konst.INULL;
    s.code = SupportEntry::kSection;
    s.head_moment = grube.KK == 0 || grube.KK == 1 ? rnull : rech.MKOPF;
    auto add = [&](float force, float level, char letter) {
        s.supports.push_back({.preload = rnull,
                              .force = force,
                              .displacement_at_preload = rnull,
                              .displacement = rnull,
                              .level = level,
                              .number = inull,
                              .letter = letter});
    };
    if (grube.KK != 0)
        add(grube.KK == 3 ? rnull : rech.HKOF, -grube.ZOWA, 'K');
    for (int i = 1; i <= aushub.IANZA; ++i) {
        const int j = aushub.INDAH(i);
        const bool preload = grube.VAL(j) > 0 || grube.PVAL(j) > 0;
        s.supports.push_back({.preload = preload ? rech.PFED(j) : rnull,
                              .force = rech.PAN(j),
                              .displacement_at_preload = rech.WFED(j) * 1000,
                              .displacement = rech.WAN(j) * 1000,
                              .level = grube.ZAL(j),
                              .number = static_cast<std::int16_t>(j),
                              .letter = grube.KAL(j) == 0 ? 'A' : 'S'});
    }
    // The equivalent toe force stands for a free toe without bedding of the excavation side.
    if (aushub.KF <= 1 && bettun.NBETTI(2) == 0)
        add(rech.ERWRE, rech.ZTEPH, 'R');
    else if (aushub.KF == 2 || aushub.KF == 3)
        add(rech.FUSTKR, aushub.ZF, 'F');
    rech.NTAUF = static_cast<std::int16_t>(s.supports.size());
}

} // namespace

int write_erg_section(int unit, ErgSection &s) {
    ChannelIo<RecordWriter> out(unit);
    return erg_section_plan(out, s);
}

int read_erg_section(int unit, ErgSection &s) {
    ChannelIo<RecordReader> in(unit);
    s = ErgSection{};
    return erg_section_plan(in, s);
}

void Scherg(std::int16_t &ISTAT, float &FAKT, std::int16_t KIND) {
    ISTAT = 0;
    FAKT = grube.KW == 1 ? quekr.BLB : grube.KW == 2 ? quepr.ABST : 1.0f;
    const int unit = tovucm.KANAL(4);
    auto put = [&](ErgSection &s) {
        const int st = write_erg_section(unit, s);
        if (st != 0 && ISTAT == 0)
            ISTAT = static_cast<std::int16_t>(st > 32767 ? 32767 : st);
        return st == 0;
    };
    bool supports_only = false;
    if (KIND != 2 && bettun.NBET > 0) {
        ErgSection subgrade;
        const std::int16_t st = subgrade_section(subgrade);
        if (st == 1 || st == 22) {
            ISTAT = st;
            return;
        }
        if (st == 23) {
            ISTAT = 23; // no subgrade above the toe: only the supports follow
            supports_only = true;
        } else if (!put(subgrade)) {
            return;
        }
    }
    if (KIND != 1 && supports_only) {
        ErgSection supports;
        support_section(supports);
        put(supports);
        return;
    }
    if (KIND != 1) {
        ErgSection pressure;
        pressure.code = PressurePoint::kSection;
        plat::Arr<float, MAX_RESULT_POINTS> z{}, earth{}, water{}, resist{};
        plat::Arr2<float, 200, 4> groups{};
        std::int16_t n = 0, ierr = 0;
        Ergdru(200, RVec(z), RVec(earth), RVec(water), groups, RVec(resist), n, ierr);
        if (ierr != 0)
            ISTAT = 21;
        for (int i = 1; i <= n; ++i)
            pressure.pressures.push_back({.depth = z(i),
                                          .earth = earth(i),
                                          .water = water(i),
                                          .group1 = groups(i, 1),
                                          .group2 = groups(i, 2),
                                          .group3 = groups(i, 3),
                                          .group4 = groups(i, 4),
                                          .resistance = resist(i)});
        rech.NDRUER = n;
        if (!put(pressure))
            return;
        ErgSection design;
        design_section(design, FAKT);
        if (!put(design))
            return;
        ErgSection supports;
        support_section(supports);
        if (!put(supports))
            return;
        if (KIND == 2)
            return;
    }
    // The embedment of the wall below the excavation level, with the added length of a clamped toe.
    rech.TT = aushub.ZF - aushub.ZAUS(2) + berme.DH(2);
    rech.RTZ = 0;
    if (aushub.KF == 3) {
        if (grube.KVOR == 1 || (aushub.KVIT >= 0 && grube.KW != 2)) {
            std::int16_t ierr = 0;
            Rtzeau(ierr);
            if (ierr != 0) {
                ISTAT = 1;
                return;
            }
        } else {
            rech.RTZ = 0.2f * aushub.ESPG * (aushub.ZF - aushub.ZLN);
        }
        rech.TT += rech.RTZ;
    }
    rech.AAVORH = rech.AVORH;
    rech.AAZUL = rech.AZUL;
}

} // namespace tovu
