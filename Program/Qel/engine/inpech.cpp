// The member model: rotational springs of the beam ends from their degree of fixity, and the section
// points of every member at its load points and at the ends of its haunches and steps.
#include "Program/Qel/engine/engine.h"

namespace miravo {

void inpech(Engine &e) {
    Trc(e, "inpech");
    stage_echo(e, " INPECH");
    const int n = e.nstab;
    if (e.audf(1) == 0 && e.eina != 0)
        e.audf(1) = e.eina / (100 - e.eina) * e.fj1(1) * e.emod * 4 / e.flae(1);
    if (e.audf(n + 1) == 0 && e.eine != 0)
        e.audf(n + 1) = e.eine / (100 - e.eine) * e.fj1(n) * e.emod * 4 / e.flae(n);
    for (int i = 1; i <= n; ++i) {
        const double l = e.flae(i);
        int nb = 0;
        qsbtyp(e, static_cast<int>(e.ftyp(i) + 0.1), l, static_cast<int>(e.fq1(i)),
               static_cast<int>(e.fq2(i)), static_cast<int>(e.fqr(i)), e.fvl(i), e.fvr(i), nb);
        for (int s = e.lstanf(i); s > 0;) {
            const int typ = static_cast<int>(e.lastpl(s) + 0.1);
            const int k = lbeleg(typ);
            const double a = e.lastpl(s + 1);
            switch (typ) {
            case 2:
                sorsni_xs(e, i, a);
                break;
            case 3:
                if (a + e.lastpl(s + 2) >= l)
                    mrverr(e, -4510);
                sorsni_xs(e, i, a);
                sorsni_xs(e, i, l - e.lastpl(s + 2));
                break;
            case 4:
            case 7:
                sorsni_xs(e, i, a);
                sorsni_xs(e, i, a + e.lastpl(s + 2));
                break;
            case 5:
            case 6:
            case 8:
            case 9:
                if (e.iopt(3) == 0) {
                    sorsni_xs(e, i, a);
                } else {
                    sorsni_xs(e, i, a - 0.001);
                    sorsni_xs(e, i, a + 0.001);
                }
                break;
            default:
                break;
            }
            s = static_cast<int>(e.lastpl(s + k) + 0.1);
        }
        if (e.fvl(i) != 0) {
            sorsni_xs(e, i, e.fvl(i) - 0.000001);
            sorsni_xs(e, i, e.fvl(i) + 0.000001);
        }
        if (e.fvr(i) != 0) {
            sorsni_xs(e, i, l - e.fvr(i) - 0.000001);
            sorsni_xs(e, i, l - e.fvr(i) + 0.000001);
        }
    }
    Trcret(e);
}

} // namespace miravo
