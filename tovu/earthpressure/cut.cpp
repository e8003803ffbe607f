// Cutting a diagram at a depth: the part above or below it, with the point at the cut depth
// inserted; of a jump at the cut depth only the value on the kept side remains.
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/numerics.h"

#include <array>
#include <cmath>

namespace tovu {

// One pass over the points collects the kept ones in local buffers, adding an interpolated point
// where the cut falls inside a segment; ZR, WR and NR are written only at the end, so every error
// return leaves them unchanged.
void Cut(RVec Z, RVec W, std::int16_t N, float ZC, std::int32_t SIDE, std::int16_t NMAX, RVec ZR, RVec WR,
         std::int16_t &NR, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    if (NMAX > DIAGRAM_POINTS) {
        IERR = 7114;
        return;
    }
    if (N <= 0) {
        IERR = 7115;
        return;
    }
    // Past this test at least one end point lies more than 0.001 on the kept side; cut_above sorts
    // out this case and the empty diagram before it calls.
    if ((SIDE == 0 && Z(1) + tol >= ZC) || (SIDE == 1 && Z(N) - tol <= ZC)) {
        IERR = 7113;
        return;
    }
    std::array<float, DIAGRAM_POINTS> z{}, w{};
    int n = 0;
    auto add = [&](float zz, float ww) {
        if (n + 1 > NMAX)
            return false;
        z[n] = zz;
        w[n] = ww;
        ++n;
        return true;
    };
    auto at_cut = [&](float zz) { return std::fabs(zz - ZC) <= tol; };
    for (int i = 1; i <= N; ++i) {
        // A point within 0.001 of ZC serves as the cut point itself: with depths 0, 2, 5 and ZC =
        // 2.0005 nothing is inserted.
        if (i > 1 && Z(i - 1) + tol < ZC && ZC < Z(i) - tol) {
            float x = ZC, y = 0.0f;
            std::int16_t e = 0;
            Lcross(Z(i - 1), W(i - 1), 0.0f, Z(i), W(i), 0.0f, 1, x, y, e);
            if (e != 0) {
                IERR = 7111;
                return;
            }
            if (!add(ZC, y)) {
                IERR = 7112;
                return;
            }
            // Point i lies below the cut here, so the upper part drops it; the lower part goes on
            // and stores it after the inserted point.
            if (SIDE == 0)
                continue;
        }
        if (SIDE == 0) {
            if (Z(i) > ZC + tol)
                break;
            // Depths 0, 2, 2, 5 cut at 2: the second point at 2 ends the loop, leaving 0 and the
            // first 2.
            const float previous = i > 1 ? Z(i - 1) : Z(i);
            if (at_cut(Z(i)) && at_cut(previous) && i > 1)
                break;
        } else if (SIDE == 1) {
            if (Z(i) < ZC - tol)
                continue;
            // The same depths keep the second 2 and 5; testing i < N first avoids reading past the
            // last point.
            if (i < N && at_cut(Z(i)) && at_cut(Z(i + 1)))
                continue;
        }
        if (!add(Z(i), W(i))) {
            IERR = 7112;
            return;
        }
    }
    // Copying waits until the loop has finished reading Z and W, because cut_above passes the same
    // arrays as input and result.
    for (int i = 1; i <= n; ++i) {
        ZR(i) = z[i - 1];
        WR(i) = w[i - 1];
    }
    NR = static_cast<std::int16_t>(n);
}

} // namespace tovu
