// The load table of the engine: one chain of load records per span in a pool of 800 reals, and the
// step that moves relieving live-load values into the permanent part.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/mrverr.h"

namespace miravo {

int lbeleg(int typ) {
    static const int nbel[9] = {3, 4, 5, 7, 4, 4, 7, 4, 4};
    if (typ < 1 || typ > 9)
        return 0;
    return nbel[typ - 1] + 1;
}

void Stolod(Engine &e, int typ, int count, const Arr2<double, 7, 4> &rows, int first, int last, int lcase) {
    const int k = lbeleg(typ);
    const int nv = k - 2; // values after the type
    for (int r = 1; r <= count; ++r) {
        for (int span = first; span <= last; ++span) {
            // A point load or a load segment that starts beyond its span would be dropped by the
            // member model without a trace: the beam would be designed without it.
            if (typ >= 4 && e.cstab.flae(span) > 0 && rows(2, r) > e.cstab.flae(span) + 0.01)
                mrverr(e, kErrLoadOutside);
            // A load case of its own other than the span's live case would be dropped by the load
            // switch of the superposition: arrangements and support forces would silently miss it.
            if (lcase != 0 && lcase != span + 1)
                mrverr(e, kErrLoadCase);
            const int p = e.cbela.lstanf(0) + 1;
            if (p + k > 800)
                mrverr(e, -4500);
            if (e.cbela.lstanf(span) == 0) {
                e.cbela.lstanf(span) = p;
            } else {
                int s = e.cbela.lstanf(span);
                while (true) {
                    const int ts = static_cast<int>(e.cbela.lastpl(s) + 0.1);
                    const int next = static_cast<int>(e.cbela.lastpl(s + lbeleg(ts)) + 0.1);
                    if (next == 0) {
                        e.cbela.lastpl(s + lbeleg(ts)) = p;
                        break;
                    }
                    s = next;
                }
            }
            e.cbela.lastpl(p) = typ;
            if (typ == 4 || typ == 7) {
                const double x = rows(2, r);
                double len = rows(3, r);
                if (len == 0)
                    len = e.cstab.flae(span) - x;
                e.cbela.lastpl(p + 1) = x;
                e.cbela.lastpl(p + 2) = len;
                e.cbela.lastpl(p + 3) = rows(4, r); // G start
                e.cbela.lastpl(p + 4) = rows(6, r); // G end
                e.cbela.lastpl(p + 5) = rows(5, r); // P start
                e.cbela.lastpl(p + 6) = rows(7, r); // P end
            } else {
                for (int m = 1; m <= nv; ++m)
                    e.cbela.lastpl(p + m) = rows(m + 1, r);
            }
            e.cbela.lastpl(p + k - 1) = lcase != 0 ? lcase : span + 1;
            e.cbela.lastpl(p + k) = 0;
            e.cbela.lstanf(0) = p + k;
            const double lastv = e.cbela.lastpl(p + nv);
            const bool live = lastv != 0 || ((typ == 4 || typ == 7) && e.cbela.lastpl(p + nv - 1) != 0);
            if (live || lcase != 0)
                e.cbela.iverk = 1;
        }
    }
}

void negvl(Engine &e) {
    if (e.cbela.iverk != 1)
        return;
    Trc(e, "negvl");
    stage_echo(e, " NEGVL");
    const int n = e.cstab.nstab;
    for (int k = 1; k <= n; ++k) {
        for (int s = e.cbela.lstanf(k); s > 0;) {
            const int typ = static_cast<int>(e.cbela.lastpl(s) + 0.1);
            const int len = lbeleg(typ);
            auto v = [&](int m) -> double & { return e.cbela.lastpl(s + m); };
            switch (typ) {
            case 1:
            case 2:
            case 3:
            case 5: {
                const int gi = typ == 1 ? 1 : (typ == 3 ? 3 : 2);
                if (v(gi + 1) < 0) {
                    v(gi) += v(gi + 1);
                    v(gi + 1) = -v(gi + 1);
                }
                break;
            }
            case 4:
                // each ordinate by its own sign, so that the sum g + p stays at both ends
                for (int m = 0; m < 2; ++m)
                    if (v(5 + m) < 0) {
                        v(3 + m) += v(5 + m);
                        v(5 + m) = -v(5 + m);
                    }
                break;
            case 6:
                if (v(3) != 0) {
                    const double x = v(1);
                    bool flip = false;
                    if (k == 1 && x <= 0.001)
                        flip = (e.caufl.kinda == 2) ? v(3) > 0 : v(3) < 0;
                    else if (k == n && x + 0.001 >= e.cstab.flae(n))
                        flip = (e.caufl.kinde == 2) ? v(3) < 0 : v(3) > 0;
                    if (flip) {
                        v(2) += v(3);
                        v(3) = -v(3);
                    }
                }
                break;
            default:
                break;
            }
            s = static_cast<int>(e.cbela.lastpl(s + len) + 0.1);
        }
    }
    Trcret(e);
}

} // namespace miravo
