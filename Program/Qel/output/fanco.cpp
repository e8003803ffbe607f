// The curve reader of the design listing and pictures: abscissas and two value columns of the
// records 510, with the extremes of the last span.
#include "Program/Qel/output/fanco.h"

#include <algorithm>

namespace qel {

void fanco(GroupReader &reader, const plat::Arr<float, 12> &q, int &np, int c1, int c2, int &i1max, int &i2ext,
           float &v1max, float &v2ext, int &iS, float &vS, int &b, CurveReals &X, int d, CurveReals &C2,
           CurveReals &C1, CurveFlags &F2, CurveFlags &F1, int mode) {
    (void)q;
    (void)mode;
    const int room = std::clamp(d, 0, kCurveRoom);
    c1 = std::clamp(c1, 1, 15);
    c2 = std::clamp(c2, 1, 15);
    bool started = false;
    reader.group(510, [&](const ResultRecord &w) {
        if (!started) {
            started = true;
            np = 0;
            iS = 0;
            vS = 0.1f;
            b = 0;
            for (int k = 1; k <= room; ++k)
                C2(k) = 0;
        }
        if (np >= room)
            return false;
        const int r = ++np;
        X(r) = static_cast<float>(w.w(1));
        C1(r) = static_cast<float>(w.w(c1));
        C2(r) = static_cast<float>(w.w(c2));
        if (v2ext == 0.0f)
            v2ext = C2(r);
        if (c1 == 7 && c2 == 8 && C1(r) < C2(r))
            C1(r) = C2(r);
        // label flags: only the curve values are decided here; no point is labelled yet
        F1(r) = -1;
        F2(r) = -1;
        if (X(r) == 0.0f) {
            vS = C2(r);
            iS = r;
            b = w.iw(1);
            i1max = i2ext = r;
            v1max = C1(r);
            v2ext = C2(r);
        }
        if (C1(r) > v1max) {
            v1max = C1(r);
            i1max = r;
        }
        if ((c2 == 8 && C2(r) > v2ext) || (c2 == 10 && C2(r) < v2ext)) {
            v2ext = C2(r);
            i2ext = r;
        }
        return true;
    });
}

} // namespace qel
