// Envelopes of the section forces over all construction stages: per group (largest and smallest
// moment, largest and smallest shear force) the envelope line on its own depth list with the two
// section forces that belong to the stage giving the extreme, then all twelve lines on one common
// depth list, and the supports whose force belongs to the smallest-moment envelope.
#include "incl/aushub.h"
#include "incl/eindat.h"
#include "incl/extre.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "incl/tovucm.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/stage2/envelope.h"
#include "tovu/stage2/sample.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tovu {

namespace {

constexpr float TOL = 0.001f;
// Each group's own list holds at most ENVELOPE_POINTS; its lines are the block's, which hold the
// common list.
using Line = EnvelopeLine;
using Flags = plat::Arr<std::int16_t, ENVELOPE_COMMON_POINTS>;

// One envelope group: its depth list, its flags and its three lines (the extreme first).
struct Group {
    Line D{};
    std::int16_t N = 0;
    Flags *F = nullptr;
    Line *line[3] = {};
};

struct Work {
    Group g[4];
    Flags f2{}, f3{}, f4{};
    Line d5{}, scratch{};
    std::int16_t n5 = 0;
    Flags G{};
};

// Puts LINE from its depth list (Z, N) onto ZEX of extre.
void onto_common_list(RVec Z, std::int16_t N, Line &line, Line &scratch) {
    for (int i = 1; i <= extre.NEX; ++i)
        scratch(i) = value_at(Z, RVec(line), N, RVec(extre.ZEX), extre.NEX, i);
    for (int i = 1; i <= ENVELOPE_POINTS; ++i)
        line(i) = i <= extre.NEX ? scratch(i) : 0.0f;
}

// Advances J over the depths Z(1..N) to the first that reaches DEPTH; false when there is none.
bool advance_to(int &j, RVec Z, int N, float depth) {
    while (j < 1 || Z(j) + TOL < depth) {
        ++j;
        if (j > N)
            return false;
    }
    return true;
}

// The common depth list of the four groups: every depth of every group, a depth as often as the
// group that has it most often (so each group keeps its jumps), each point with the flags of the
// group points it stands for. False when the list would pass its capacity.
bool common_depth_list(const Group (&g)[4]) {
    Extre &x = extre;
    int at[4] = {1, 1, 1, 1};
    int n = 0;
    for (;;) {
        float z = 0.0f;
        bool any = false;
        for (int q = 0; q < 4; ++q)
            if (at[q] <= g[q].N && (!any || g[q].D(at[q]) < z)) {
                z = g[q].D(at[q]);
                any = true;
            }
        if (!any)
            break;
        int run[4] = {}, most = 0;
        for (int q = 0; q < 4; ++q) {
            while (at[q] + run[q] <= g[q].N && std::fabs(g[q].D(at[q] + run[q]) - z) <= TOL)
                ++run[q];
            most = std::max(most, run[q]);
        }
        if (n + most > ENVELOPE_COMMON_POINTS)
            return false;
        for (int j = 0; j < most; ++j) {
            ++n;
            x.ZEX(n) = z;
            std::int16_t f = 0;
            for (int q = 0; q < 4; ++q)
                if (j < run[q])
                    f = static_cast<std::int16_t>(f | (*g[q].F)(at[q] + j));
            x.KEX(n) = f;
        }
        for (int q = 0; q < 4; ++q)
            at[q] += run[q];
    }
    x.NEX = static_cast<std::int16_t>(n);
    return true;
}

// The supports of stage STAGE whose force has the wrong sign for their kind, for the warnings under
// the design forces.
void mark_wrong_signs(std::int32_t stage) {
    for (int i = 1; i <= aushub.IANZA; ++i) {
        const int s = aushub.INDAH(i);
        if (s >= 1 && s <= ENVELOPE_SUPPORTS && stage >= 1 && stage <= 31 && wrong_sign_force(rech.PAN(s)))
            extre.WSEX(s) |= std::int32_t{1} << (stage - 1);
    }
}

} // namespace

void Umsp(RVec A, RVec B, std::int16_t N, std::int16_t &M) {
    for (int i = 1; i <= N; ++i)
        B(i) = A(i);
    M = N;
}

void Zugh(IVec G, RVec ZS, RVec A, std::int16_t NS, RVec /*E*/, RVec T, RVec D, std::int16_t ND, RVec D5,
          std::int16_t N5, std::int16_t &S) {
    if (S != 0)
        return;
    auto old = std::make_unique<Line>();
    for (int i = 1; i <= ND; ++i)
        (*old)(i) = value_at(D5, T, N5, D, ND, i);
    for (int i = 1; i <= ND; ++i)
        T(i) = G(i) == 1 ? value_at(ZS, A, NS, D, ND, i) : (*old)(i);
}

void Extrs(std::int16_t &S) {
    Extre &x = extre;
    Rech &r = rech;
    auto w = std::make_unique<Work>();
    Group *g = w->g;
    g[0].F = &x.KEX;
    g[1].F = &w->f2;
    g[2].F = &w->f3;
    g[3].F = &w->f4;
    g[0].line[0] = &x.MMAX, g[0].line[1] = &x.NMMAX, g[0].line[2] = &x.QMMAX;
    g[1].line[0] = &x.MMIN, g[1].line[1] = &x.NMMIN, g[1].line[2] = &x.QMMIN;
    g[2].line[0] = &x.QMAX, g[2].line[1] = &x.MQMAX, g[2].line[2] = &x.NQMAX;
    g[3].line[0] = &x.QMIN, g[3].line[1] = &x.MQMIN, g[3].line[2] = &x.NQMIN;

    // 1.
    S = 0;
    for (int s = 1; s <= grube.IAL && s <= ENVELOPE_SUPPORTS; ++s) {
        x.IAEX(s) = 0;
        x.PAEX(s) = 0;
        x.MAEX(s) = 0;
        x.WSEX(s) = 0;
    }

    // 2. the stages
    int k = 0;
    for (tovucm.IAUS = 1; tovucm.IAUS <= eindat.NAUS; ++tovucm.IAUS) {
        ++k;
        Ergle(S);
        if (S != 0)
            return;
        mark_wrong_signs(tovucm.IAUS);
        if (k == 1) {
            for (Group &gr : w->g) {
                for (Line *l : gr.line)
                    Polini(RVec(gr.D), RVec(*l), gr.N);
                gr.D(2) = r.ZERG(r.NERG);
                (*gr.F)(1) = (*gr.F)(2) = 1;
            }
        }
        // 2.3 the stage's lines closed by a zero moment and shear force at the last depth; the
        // normal force goes on at its last value, so the closing point carries no stale one
        if (r.NERG >= MAX_RESULT_POINTS) {
            S = 1;
            return;
        }
        const int n = r.NERG;
        r.ZERG(n + 1) = r.ZERG(n);
        r.ITSCH(n + 1) = r.ITSCH(n);
        r.RMO(n + 1) = 0;
        r.RQU(n + 1) = 0;
        r.RNO(n + 1) = r.RNO(n);
        const auto ns = static_cast<std::int16_t>(n + 1);

        // 2.4 to 2.9 the four groups: the extreme line, then its two associated lines
        struct Pass {
            int group;
            plat::Arr<float, MAX_RESULT_POINTS> *stage_line;
            std::int16_t mode;
            plat::Arr<float, MAX_RESULT_POINTS> *assoc[2];
        };
        const Pass passes[4] = {{0, &r.RMO, 3, {&r.RNO, &r.RQU}},
                                {1, &r.RMO, -3, {&r.RNO, &r.RQU}},
                                {2, &r.RQU, 3, {&r.RMO, &r.RNO}},
                                {3, &r.RQU, -3, {&r.RMO, &r.RNO}}};
        for (const Pass &p : passes) {
            Group &gr = g[p.group];
            Umsp(RVec(gr.D), RVec(w->d5), gr.N, w->n5);
            Polso0(ENVELOPE_POINTS, RVec(r.ZERG), RVec(*p.stage_line), IVec(r.ITSCH), ns, RVec(gr.D),
                   RVec(*gr.line[0]), IVec(*gr.F), gr.N, p.mode, 0, 2, RVec(gr.D), RVec(*gr.line[0]),
                   IVec(*gr.F), gr.N, IVec(w->G), S);
            if (S != 0)
                return;
            if (p.group == 1 && aushub.IANZA > 0) {
                // 2.6 supports at which this stage gives the smallest moment
                int j = 0, m = 0;
                for (int i = 1; i <= aushub.IANZA; ++i) {
                    const int s = aushub.INDAH(i);
                    if (!advance_to(j, RVec(r.ZERG), n, grube.ZAL(s))) {
                        S = 2;
                        return;
                    }
                    if (!advance_to(m, RVec(gr.D), gr.N, grube.ZAL(s))) {
                        S = 22;
                        return;
                    }
                    if (std::fabs(r.ZERG(j) - gr.D(m)) <= TOL && std::fabs(r.RMO(j) - x.MMIN(m)) < TOL) {
                        x.IAEX(s) = 1;
                        x.PAEX(s) = r.PAN(s);
                        x.MAEX(s) = r.RMO(j);
                    }
                }
            }
            for (int a = 0; a < 2; ++a)
                Zugh(IVec(w->G), RVec(r.ZERG), RVec(*p.assoc[a]), ns, RVec(*gr.line[0]),
                     RVec(*gr.line[a + 1]), RVec(gr.D), gr.N, RVec(w->d5), w->n5, S);
        }
    }

    // 3. the common depth list, each point with the flags of its source points; group 1 keeps its
    // flags in KEX, which the common list overwrites
    auto kex = std::make_unique<Flags>(x.KEX);
    g[0].F = kex.get();
    if (!common_depth_list(w->g)) {
        S = 7101;
        return;
    }

    // 4. the twelve lines on the common list
    for (Group &gr : w->g)
        for (Line *l : gr.line)
            onto_common_list(RVec(gr.D), gr.N, *l, w->scratch);

    // 5. the supports that belong to the smallest-moment envelope
    if (grube.IAL > 0) {
        aushub.IANZA = 0;
        int j = 0;
        for (int s = 1; s <= grube.IAL; ++s) {
            r.PAN(s) = 0;
            if (x.IAEX(s) != 1)
                continue;
            if (!advance_to(j, RVec(x.ZEX), x.NEX, grube.ZAL(s))) {
                S = 222;
                return;
            }
            if (x.MMIN(j) + TOL >= x.MAEX(s)) {
                ++aushub.IANZA;
                aushub.INDAH(aushub.IANZA) = static_cast<std::int16_t>(s);
                r.PAN(s) = x.PAEX(s);
            } else {
                x.IAEX(s) = 0;
            }
        }
    }
}

} // namespace tovu
