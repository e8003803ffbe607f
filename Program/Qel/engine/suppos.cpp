// Load arrangements of the live load: the span lists of the six arrangements of every member, their
// end moments and shears by superposition of the single-span cases, the extreme support reactions, the
// full-load case and the extreme moments of rotational springs.
#include "Program/Qel/engine/arrangement.h"
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/loadcases.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/transfer.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace miravo {

namespace {
// Lists are 1-based and count is the last used index, so the caller zeroes count first and it must
// stay below 13 on entry.
void push(Arr<int, 13> &list, int &count, int v) {
    list(++count) = v;
}

// Zero entries are placeholders for "no span" and match nothing.
bool in_list(const Arr<int, 13> &list, int count, int j) {
    for (int k = 1; k <= count; ++k)
        if (list(k) != 0 && list(k) == j)
            return true;
    return false;
}

Vec4 column(const Arr2<double, 4, 12> &a, int i) {
    Vec4 v{};
    for (int r = 1; r <= 4; ++r)
        v(r) = a(r, i);
    return v;
}

// Column c of xunb belongs to load case c: 1 is the permanent load, c > 1 the live load of span c
// - 1. The unknown at index i + 1 is read below as the reaction of support i.
Arr<double, 13> unknowns(const Engine &e, int c) {
    Arr<double, 13> x{};
    for (int k = 1; k <= 13; ++k)
        x(k) = e.credu.xunb(k, c);
    return x;
}
} // namespace

// Loads both spans next to the left support of member k, then every second span outwards. The
// start parity makes the first loop end at k - 1: with 5 spans and k = 3 the list is 2, 3, 5.
void spmaxa(Engine &e, int k, Arr<int, 13> &list, int &count) {
    count = 0;
    for (int j = (k % 2 == 0) ? 1 : 2; j <= k - 1; j += 2)
        push(list, count, j);
    for (int j = k; j <= e.cstab.nstab; j += 2)
        push(list, count, j);
}

// The complement of spmaxa: with 5 spans and k = 3 the list is 1, 4. A single span has nothing
// left to load, so the list holds one zero.
void spmina(Engine &e, int k, Arr<int, 13> &list, int &count) {
    count = 0;
    if (e.cstab.nstab == 1) {
        list(1) = 0;
        count = 1;
        return;
    }
    for (int j = (k % 2 == 0) ? 2 : 1; j <= k - 2; j += 2)
        push(list, count, j);
    for (int j = k + 1; j <= e.cstab.nstab; j += 2)
        push(list, count, j);
}

// The same pattern about the right support of member k, with k and k + 1 both loaded: 5 spans and
// k = 3 give 1, 3, 4.
void spmaxb(Engine &e, int k, Arr<int, 13> &list, int &count) {
    count = 0;
    for (int j = (k % 2 == 0) ? 2 : 1; j <= k; j += 2)
        push(list, count, j);
    if (k != e.cstab.nstab)
        for (int j = k + 1; j <= e.cstab.nstab; j += 2)
            push(list, count, j);
}

// The complement of spmaxb, 2 and 5 for 5 spans and k = 3; a single span again yields one zero.
void spminb(Engine &e, int k, Arr<int, 13> &list, int &count) {
    count = 0;
    if (e.cstab.nstab == 1) {
        list(1) = 0;
        count = 1;
        return;
    }
    for (int j = (k % 2 == 0) ? 1 : 2; j <= k - 1; j += 2)
        push(list, count, j);
    if (k != e.cstab.nstab)
        for (int j = k + 2; j <= e.cstab.nstab; j += 2)
            push(list, count, j);
}

// Splits the spans by parity: umax takes those of k's parity, umin the others. Both share one
// count, so a shorter list is padded with zero: 5 spans and k = 3 give 1, 3, 5 and 2, 4, 0.
void supomf(Engine &e, int k, Arr<int, 13> &umax, Arr<int, 13> &umin, int &count) {
    const int n = e.cstab.nstab;
    count = (n + 1) / 2;
    const int a = (k % 2 == 1) ? 1 : 2, b = (k % 2 == 1) ? 2 : 1;
    for (int m = 1; m <= count; ++m) {
        const int va = a + 2 * (m - 1), vb = b + 2 * (m - 1);
        umax(m) = va <= n ? va : 0;
        umin(m) = vb <= n ? vb : 0;
    }
}

// Starts all six arrangements of each member from the permanent load, then adds each single-span
// live case to the arrangements whose span list contains it. This rests on linear superposition.
// The results in causw feed suppor for a single span and maxdrm for the springs, so it has to run
// before them.
void suppos(Engine &e) {
    Trc(e, "suppos");
    stage_echo(e, e.cbems.no_kombin ? " SUPPOS" : " SUPPOX");
    const int n = e.cstab.nstab;
    // Unless iverk is 1 there are no live cases, and the six arrangements stay equal to the
    // permanent load.
    const int ncase = e.cbela.iverk == 1 ? n + 1 : 1;
    {
        Vec4 va{}, ve{};
        const Arr<double, 13> x = unknowns(e, 1);
        for (int k = 1; k <= n; ++k) {
            zvekta(e.caufl, k, e.cstab.flae(k), 1, column(e.clvec.lvek(1), k), column(e.cumat.ukoef, k), x,
                   va, ve, e.caufl.aucf(1));
            // Plain assignment clears the values of an earlier run; the live cases below only add.
            for (int r = 1; r <= 6; ++r) {
                e.causw.end(r, EndValue::Ma, k) = va(3);
                e.causw.end(r, EndValue::Qa, k) = va(4);
                e.causw.end(r, EndValue::Me, k) = ve(3);
                e.causw.end(r, EndValue::Qe, k) = ve(4);
            }
            for (int r = 1; r <= 4; ++r)
                e.csvol.zvanf(1)(r, k) = va(r);
            // Only the two end reactions come from end shears here; suppor fills the inner ones
            // from the unknowns.
            if (k == 1)
                e.caufl.aufeig(1) = va(4);
            if (k == n)
                e.caufl.aufeig(n + 1) = e.caufl.kinde == 2 ? 0.0 : -ve(4); // a free end has no reaction
        }
    }
    for (int c = 2; c <= ncase; ++c) {
        const int j = c - 1;
        const Arr<double, 13> x = unknowns(e, c);
        Vec4 va{}, ve{};
        for (int k = 1; k <= n; ++k) {
            // The flag is 1 only for the member that carries the live load of this case.
            zvekta(e.caufl, k, e.cstab.flae(k), k + 1 == c ? 1 : 0, column(e.clvec.lvek(c), k),
                   column(e.cumat.ukoef, k), x, va, ve, e.caufl.aucf(1));
            Arr<int, 13> la{}, lb{};
            int cnt = 0, cntb = 0;
            auto add = [&](int r) {
                e.causw.end(r, EndValue::Ma, k) += va(3);
                e.causw.end(r, EndValue::Qa, k) += va(4);
                e.causw.end(r, EndValue::Me, k) += ve(3);
                e.causw.end(r, EndValue::Qe, k) += ve(4);
            };
            // The lists come in complementary pairs, 5/6, 1/2 and 3/4, so a live case enters one
            // arrangement of each pair. For 5 spans, k = 3 and live load in span 4, these are 6, 2
            // and 3.
            supomf(e, k, la, lb, cnt);
            if (in_list(la, cnt, j))
                add(5);
            else if (in_list(lb, cnt, j))
                add(6);
            spmaxa(e, k, la, cnt);
            spmina(e, k, lb, cntb);
            if (in_list(la, cnt, j))
                add(1);
            else if (in_list(lb, cntb, j))
                add(2);
            spmaxb(e, k, la, cnt);
            spminb(e, k, lb, cntb);
            if (in_list(la, cnt, j))
                add(3);
            else if (in_list(lb, cntb, j))
                add(4);
        }
    }
    if (e.cmrv.test_print)
        for (int k = 1; k <= e.cstab.nstab; ++k) {
            listing_fmt(e, "(/,1X,' STAB ',I3,':')", {k});
            // Reads 24 values in one run from endsni(1, k), so the end values of a member must lie
            // contiguously.
            listing_fmt(e, "(1X,8F10.4)", {std::span<const double>(&e.causw.endsni(1, k), 24)});
        }
    Trcret(e);
}

// Sums the reactions case by case: permanent load counts in both extremes, a live case in the
// maximum if positive and otherwise in the minimum. Permanent 40 with live parts 12, -5 and 3
// gives 55 and 35. A single span takes its extremes from the arrangements of suppos instead.
void suppor(Engine &e) {
    Trc(e, "suppor");
    stage_echo(e, " SUPPOR");
    const int n = e.cstab.nstab;
    if (n == 1) {
        // The sign rule of several spans: the live case counts towards the maximum when it raises
        // the force and towards the minimum when it relieves the support. Arrangements 1 and 3 carry
        // the live load, 2 and 4 the permanent load alone.
        auto sign_rule = [&](int support, double loaded, double permanent) {
            const double live = loaded - permanent;
            e.caufl.aufmax(support) = permanent + std::max(live, 0.0);
            e.caufl.aufmin(support) = permanent + std::min(live, 0.0);
        };
        sign_rule(1, e.causw.end(1, EndValue::Qa, 1), e.causw.end(2, EndValue::Qa, 1));
        // The shear at a right end has the opposite sign to the reaction, hence the minus signs.
        sign_rule(2, -e.causw.end(3, EndValue::Qe, 1), -e.causw.end(4, EndValue::Qe, 1));
        Trcret(e);
        return;
    }
    // The loops below accumulate, so both extremes must start at zero.
    for (int i = 1; i <= n + 1; ++i) {
        e.caufl.aufmax(i) = 0;
        e.caufl.aufmin(i) = 0;
    }
    for (int i = 2; i <= n; ++i)
        e.caufl.aufeig(i) = e.credu.xunb(i + 1, 1);
    const int ncase = e.cbela.iverk == 1 ? n + 1 : 1;
    for (int c = 1; c <= ncase; ++c) {
        const Arr<double, 13> x = unknowns(e, c);
        Vec4 va{}, ve{};
        for (int m = 1; m <= n; ++m) {
            zvekta(e.caufl, m, e.cstab.flae(m), (c == 1 || m + 1 == c) ? 1 : 0, column(e.clvec.lvek(c), m),
                   column(e.cumat.ukoef, m), x, va, ve, e.caufl.aucf(1));
            // A free left end has no reaction, so its extremes stay zero.
            if (m == 1 && e.caufl.kinda == 2)
                continue;
            const double u = x(m + 1);
            if (c == 1) {
                e.caufl.aufmax(m) += u;
                e.caufl.aufmin(m) += u;
            } else if (u > 0) {
                e.caufl.aufmax(m) += u;
            } else {
                e.caufl.aufmin(m) += u;
            }
        }
        // After the loop ve belongs to the last member, whose end shear gives the reaction of
        // support n + 1; no unknown is read for that support.
        const double qe = e.caufl.kinde == 2 ? 0.0 : ve(4); // a free end has no reaction
        auto test_print = [&](int cc) {
            if (!e.cmrv.test_print)
                return;
            std::vector<double> rows;
            for (int i = 1; i <= n + 1; ++i) {
                rows.push_back(e.caufl.aufmax(i));
                rows.push_back(e.caufl.aufmin(i));
                rows.push_back(e.caufl.aufeig(i));
            }
            listing_fmt(e, "(/,1X,'LASTFALL/LAGER',I3,' MAX/MIN U. EIGENG. AUFL.',/,(1X,3F12.5))",
                        {cc, rows});
        };
        // The reaction is -qe, so a negative qe raises the maximum.
        if (c == 1) {
            e.caufl.aufmax(n + 1) -= qe;
            e.caufl.aufmin(n + 1) -= qe;
        } else if (qe < 0) {
            e.caufl.aufmax(n + 1) -= qe;
        } else {
            e.caufl.aufmin(n + 1) -= qe;
        }
        test_print(c);
    }
    Trcret(e);
}

// Solves the beam once with all load cases acting together, when one of three switches asks for
// it; otherwise aufvol and endvol keep their previous contents. The spring moments are evaluated
// in either case.
void lagall(Engine &e) {
    Trc(e, "lagall");
    stage_echo(e, " LAGALL");
    const int n = e.cstab.nstab;
    if (e.cbems.full_mode > 0 || e.cbieg.durbie || e.cbems.itraeg) {
        Arr2<double, 4, 12> lv{};
        // Sums all 13 cases whatever the number of spans, so load vectors of unused cases must be
        // zero.
        for (int c = 1; c <= 13; ++c)
            for (int i = 1; i <= n; ++i)
                for (int r = 1; r <= 4; ++r)
                    lv(r, i) += e.clvec.lvek(c)(r, i);
        Arr<double, 13> u{};
        const int ke[2] = {e.caufl.kinda, e.caufl.kinde};
        ueverf(e, n, ke, e.cumat.ukoef, e.caufl.audf, lv, 0.0, u, e.caufl.aucf);
        for (int i = 2; i <= n; ++i)
            e.caufl.aufvol(i) = u(i + 1);
        Vec4 va{}, ve{};
        for (int m = 1; m <= n; ++m) {
            // The load flag is 1 for every member because the summed vector loads them all.
            zvekta(e.caufl, m, e.cstab.flae(m), 1, column(lv, m), column(e.cumat.ukoef, m), u, va, ve,
                   e.caufl.aucf(1));
            e.cvoll.endvol(1, m) = va(3);
            e.cvoll.endvol(2, m) = va(4);
            e.cvoll.endvol(3, m) = ve(3);
            e.cvoll.endvol(4, m) = ve(4);
            if (e.cbieg.durbie)
                for (int r = 1; r <= 4; ++r)
                    e.csvol.zvanf(2)(r, m) = va(r);
            if (m == 1)
                e.caufl.aufvol(1) = va(4);
            if (m == n)
                e.caufl.aufvol(n + 1) = e.caufl.kinde == 2 ? 0.0 : -ve(4);
        }
        if (e.cmrv.test_print)
            listing_fmt(e, "(/,1X,'AUFLAGERKRAEFTE AUS VOLLAST',/,(1X,F12.5))",
                        {std::span<const double>(e.caufl.aufvol.data(), n + 1)});
    }
    maxdrm(e);
    Trcret(e);
}

// The spring moment at an inner support is the jump between the end moment of the member before
// and the start moment of the member after. Needs the arrangements 5 and 6 from suppos; without
// idreh the stored extremes are left untouched.
void maxdrm(Engine &e) {
    const int n = e.cstab.nstab;
    if (!e.caufl.idreh)
        return;
    for (int i = 1; i <= n + 1; ++i) {
        e.caufl.drmmax(i) = 0;
        e.caufl.drmmin(i) = 0;
        // No spring at this support, so both extremes stay zero.
        if (e.caufl.audf(i) == 0)
            continue;
        if (i == 1) {
            if (e.caufl.kinda != 3 && e.caufl.kinda != 2) {
                e.caufl.drmmax(i) = e.causw.end(5, EndValue::Ma, 1);
                e.caufl.drmmin(i) = e.causw.end(6, EndValue::Ma, 1);
            }
        } else if (i == n + 1) {
            if (e.caufl.kinde != 3 && e.caufl.kinde != 2) {
                e.caufl.drmmax(i) = -e.causw.end(6, EndValue::Me, n);
                e.caufl.drmmin(i) = -e.causw.end(5, EndValue::Me, n);
            }
        } else {
            // Arrangement 5 of member i and 6 of member i - 1 load the same spans, so the
            // difference belongs to one load pattern: for i = 3 of 5 spans both load 1, 3, 5.
            // Pairing 5 with 5 would mix two patterns.
            e.caufl.drmmax(i) = e.causw.end(5, EndValue::Ma, i) - e.causw.end(6, EndValue::Me, i - 1);
            e.caufl.drmmin(i) = e.causw.end(6, EndValue::Ma, i) - e.causw.end(5, EndValue::Me, i - 1);
        }
        // The two arrangements give the pair of spring moments; which of them is the larger depends
        // on the sign of the loads, so the names are made true here, where the record takes them.
        if (e.caufl.drmmax(i) < e.caufl.drmmin(i))
            std::swap(e.caufl.drmmax(i), e.caufl.drmmin(i));
    }
}

} // namespace miravo
