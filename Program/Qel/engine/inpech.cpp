// The member model: rotational springs of the beam ends from their degree of fixity, and the section
// points of every member at its load points and at the ends of its haunches and steps.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"

namespace miravo {

// Turns the degrees of fixity of the two beam ends into rotational springs, then walks the load
// chain of every span and enters a section point wherever a load begins, ends or acts, and on both
// sides of the haunch ends. It needs the supports, the spans and the filled load pool, so it runs
// after their readers.
void inpech(Engine &e) {
    Trc(e, "inpech");
    stage_echo(e, " INPECH");
    const int n = e.cstab.nstab;
    // A spring already given wins over the percentage. 50 % gives 50 / 50 = 1 times 4EI/l, 20 %
    // gives a quarter of that; laginp turns 99 and more into a full clamp, which keeps the divisor
    // above 1.
    if (e.caufl.audf(1) == 0 && e.caufl.eina != 0)
        e.caufl.audf(1) =
            e.caufl.eina / (100 - e.caufl.eina) * e.cstab.fj1(1) * e.cbems.emod * 4 / e.cstab.flae(1);
    if (e.caufl.audf(n + 1) == 0 && e.caufl.eine != 0)
        e.caufl.audf(n + 1) =
            e.caufl.eine / (100 - e.caufl.eine) * e.cstab.fj1(n) * e.cbems.emod * 4 / e.cstab.flae(n);
    for (int i = 1; i <= n; ++i) {
        const double l = e.cstab.flae(i);
        int nb = 0;
        qsbtyp(e, static_cast<int>(e.cstab.ftyp(i) + 0.1), l, static_cast<int>(e.cstab.fq1(i)),
               static_cast<int>(e.cstab.fq2(i)), static_cast<int>(e.cstab.fqr(i)), e.cstab.fvl(i),
               e.cstab.fvr(i), nb);
        // The word behind the k words of a record holds the position of the span's next load; 0
        // ends the chain.
        for (int s = e.cbela.lstanf(i); s > 0;) {
            const int typ = static_cast<int>(e.cbela.lastpl(s) + 0.1);
            const int k = lbeleg(typ);
            const double a = e.cbela.lastpl(s + 1);
            switch (typ) {
            case 2:
                sorsni_xs(e, i, a);
                break;
            case 3:
                // The two values are distances from the left and the right end: with l = 6, 1 and
                // 2 give points at 1 and 4. They must leave a loaded length between them.
                if (a + e.cbela.lastpl(s + 2) >= l)
                    mrverr(e, -4510);
                sorsni_xs(e, i, a);
                sorsni_xs(e, i, l - e.cbela.lastpl(s + 2));
                break;
            case 4:
            case 7:
                sorsni_xs(e, i, a);
                sorsni_xs(e, i, a + e.cbela.lastpl(s + 2));
                break;
            case 5:
            case 6:
            case 8:
            case 9:
                if (e.cmrv.iopt(3) == 0) {
                    sorsni_xs(e, i, a);
                } else {
                    sorsni_xs(e, i, a - 0.001);
                    sorsni_xs(e, i, a + 0.001);
                }
                break;
            default:
                break;
            }
            s = static_cast<int>(e.cbela.lastpl(s + k) + 0.1);
        }
        if (e.cstab.fvl(i) != 0) {
            // The slope jumps at the haunch end, so a point is set just before and just after it.
            sorsni_xs(e, i, e.cstab.fvl(i) - 0.000001);
            sorsni_xs(e, i, e.cstab.fvl(i) + 0.000001);
        }
        if (e.cstab.fvr(i) != 0) {
            sorsni_xs(e, i, l - e.cstab.fvr(i) - 0.000001);
            sorsni_xs(e, i, l - e.cstab.fvr(i) + 0.000001);
        }
    }
    Trcret(e);
}

} // namespace miravo
