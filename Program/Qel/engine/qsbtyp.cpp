// The breakpoint table of a member from its section layout (haunches and steps at its ends), and the
// height and reinforcement edge distances at any abscissa of it.
#include "Program/Qel/engine/engine.h"

#include "Program/Qel/engine/layout.h"

#include <algorithm>

namespace miravo {

void member_layout(const Engine &e, int typ, double l, double la, double lb, int &n, Arr<double, 6> &x,
                   Arr<int, 6> &idx) {
    const double t = 0.009999999776482582;
    auto set = [&](std::initializer_list<double> xv, std::initializer_list<int> iv) {
        n = static_cast<int>(xv.size());
        int k = 1;
        for (double v : xv)
            x(k++) = v;
        k = 1;
        for (int v : iv)
            idx(k++) = v;
    };
    if (typ <= 1) {
        set({0.0, l}, {1, 1});
    } else if (e.ifvar == 0) {
        // middle section 1, left end 2, right end 3; a haunch ties its end to the middle section
        int sl = 2, sr = 3;
        if (typ == 2 || typ == 3 || typ == 8)
            sl = 1;
        if (typ == 2 || typ == 4 || typ == 9)
            sr = 1;
        set({0.0, la, la, l - lb, l - lb, l}, {2, sl, 1, 1, sr, 3});
    } else {
        switch (typ) {
        case 2:
            if (2 * la >= l - t)
                set({0.0, la, l}, {1, 2, 1});
            else
                set({0.0, la, l - la, l}, {1, 2, 2, 1});
            break;
        case 3:
            if (la >= l - t)
                set({0.0, l}, {1, 2});
            else
                set({0.0, la, l}, {1, 2, 2});
            break;
        case 4:
            if (la >= l - t)
                set({0.0, l}, {1, 2});
            else
                set({0.0, l - la, l}, {1, 1, 2});
            break;
        case 5:
            if (2 * la >= l - t)
                set({0.0, l}, {1, 1});
            else
                set({0.0, la, la, l - la, l - la, l}, {1, 1, 2, 2, 1, 1});
            break;
        case 6:
            if (la >= l - t)
                set({0.0, l}, {1, 1});
            else
                set({0.0, la, la, l}, {1, 1, 2, 2});
            break;
        case 7:
            if (la >= l - t)
                set({0.0, l}, {1, 1});
            else
                set({0.0, l - la, l - la, l}, {1, 1, 2, 2});
            break;
        default:
            set({0.0, l}, {1, 1});
        }
    }
    x(1) = 0.0;
    x(n) = l;
}

void qsbtyp(Engine &e, int typ, double l, int q1, int q2, int q3, double la, double lb, int &n) {
    Arr<int, 6> idx{};
    member_layout(e, typ, l, la, lb, n, e.qabx, idx);
    for (int k = 1; k <= n; ++k)
        e.qabs(k) = idx(k) == 1 ? q1 : (idx(k) == 2 ? q2 : q3);
    e.nqab = n;
}

void dikipl(Engine &e, double x, int n, double &h, double &ho, double &hu) {
    for (int k = 1; k <= n - 1; ++k) {
        if (e.qabx(k + 1) == x) {
            const int sb = e.qabs(k + 1);
            h = e.qhoehe(sb);
            ho = e.qhso(sb);
            hu = e.qhsu(sb);
            if (k + 2 <= n && e.qabx(k + 2) == x) {
                const int sc = e.qabs(k + 2);
                h = std::min(h, e.qhoehe(sc));
                ho = std::min(ho, e.qhso(sc));
                hu = std::min(hu, e.qhsu(sc));
            }
            return;
        }
        if (e.qabx(k + 1) > x) {
            const int sa = e.qabs(k), sb = e.qabs(k + 1);
            const double d = e.qabx(k + 1) - e.qabx(k);
            const double r = d > 0 ? (x - e.qabx(k)) / d : 1.0;
            h = e.qhoehe(sa) + (e.qhoehe(sb) - e.qhoehe(sa)) * r;
            ho = e.qhso(sa) + (e.qhso(sb) - e.qhso(sa)) * r;
            hu = e.qhsu(sa) + (e.qhsu(sb) - e.qhsu(sa)) * r;
            return;
        }
    }
    // beyond the member: the values of its last section
    const int sn = e.qabs(n);
    h = e.qhoehe(sn);
    ho = e.qhso(sn);
    hu = e.qhsu(sn);
}

} // namespace miravo
