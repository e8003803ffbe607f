// Section values of a built-up steel section of one or two rolled parts or flat bars, placed and
// turned in the section plane: per part its values, outline and centre-line model, then the centroid
// of the whole, the totals about it and the principal axes.
#include "incl/quepr.h"
#include "tovu/design/steel.h"

#include <cmath>
#include <string_view>

namespace tovu {

namespace {

// Series names, four characters each; HEA, HEB, HEM stand for IPBL, IPB, IPBV.
constexpr std::string_view SERIES_NAMES = "I   IPE IPBLIPB IPBVHEAAU   FL  HEA HEB HEM ";

// The last three names share the numbers of the series they stand for: i = 8, 9, 10 become 3, 4,
// 5. An unknown name gives 0.
int series_of(const plat::Text<4> &name) {
    for (int i = 0; i < 11; ++i)
        if (name.view() == SERIES_NAMES.substr(static_cast<std::size_t>(4 * i), 4))
            return i < 8 ? i + 1 : i - 5;
    return 0;
}

} // namespace

// The centroid of a part lies YM back from its base point along the part's turned y axis. AG must
// already be the total over all parts, as each share is weighted by A / AG.
void Qusch(float AG, const plat::Arr<float, 2> &A, const plat::Arr<float, 2> &YB,
           const plat::Arr<float, 2> &ZB, const plat::Arr<float, 2> &ALPHA, const plat::Arr<float, 2> &YM,
           std::int16_t IPA, float &YS, float &ZS) {
    YS = ZS = 0;
    for (int p = 1; p <= IPA; ++p) {
        const float a = ALPHA(p) * 0.01745329f;
        YS += (YB(p) - std::cos(a) * YM(p)) * A(p) / AG;
        ZS += (ZB(p) - std::sin(a) * YM(p)) * A(p) / AG;
    }
}

// Turns the inertias with the double angle: IY = 8, IZ = 2 and 45 degrees give about 5, 5 and -3.
// Angles of 0, 90 and 180 bypass the formula and so stay free of rounding. The points are turned
// and shifted in place, so a second call would move them again.
void Quro(float IY, float IZ, float ALPHA, float YB, float ZB, std::int16_t NPN, RVec Y, RVec Z, float &IYR,
          float &IZR, float &IYZR, std::int16_t NNSP, RVec PSL) {
    if (std::fabs(ALPHA) < 0.0001f || std::fabs(ALPHA - 180) < 0.0001f) {
        IYR = IY;
        IZR = IZ;
        IYZR = 0;
    } else if (ALPHA == 90) {
        IYR = IZ;
        IZR = IY;
        IYZR = 0;
    } else {
        const float b = ALPHA * 0.0349064f, m = (IY + IZ) / 2;
        IYR = m + std::cos(b) * (IY - IZ) / 2;
        IZR = m - std::cos(b) * (IY - IZ) / 2;
        IYZR = std::sin(b) * (IZ - IY) / 2;
    }
    const float a = ALPHA * 0.0174532f, c = std::cos(a), s = std::sin(a);
    const auto turn = [&](float &y, float &z) {
        const float yy = y * c - z * s + YB, zz = y * s + z * c + ZB;
        y = yy;
        z = zz;
    };
    for (int i = 1; i <= NPN; ++i)
        turn(Y(i), Z(i));
    for (int i = 1; i <= NNSP; ++i)
        turn(PSL(2 * i - 1), PSL(2 * i));
}

// CODE 1 means an unknown series, 2 or 3 a flat bar without its first or second dimension; a
// failed profile lookup returns its row plus 3. YM is reset for each part because only the U
// section passes it on to be set.
void Quwsre(std::int16_t &CODE) {
    Quepr &q = quepr;
    CODE = 0;
    q.AG = q.IYS = q.IZS = q.IYZS = 0;
    plat::Arr<float, 2> yb{}, zb{};
    for (int p = 1; p <= q.IPA; ++p) {
        q.YM(p) = 0;
        const int ser = series_of(q.PTYP(p));
        if (ser < 1 || ser > 8) {
            CODE = 1;
            return;
        }
        RVec y = col(q.Y, p), z = col(q.Z, p), c = col(q.PSL, p), t = col(q.TSL, p);
        float a = 0, iy = 0, iz = 0;
        if (ser == SER_FL) {
            if (q.Z1(p) < 1e-9f) {
                CODE = 2;
                return;
            }
            if (q.Z2(p) < 1e-9f) {
                CODE = 3;
                return;
            }
            Qu4(q.Z1(p), q.Z2(p), iy, iz, a, y, z, q.NPN(p), c, t, q.NNSP(p));
        } else {
            float h = 0, b = 0, tw = 0, tf = 0, r1 = 0, r2 = 0;
            std::int16_t row = 0;
            Quda(static_cast<std::int16_t>(ser), q.Z1(p), q.Z2(p), h, b, tw, tf, r1, r2, row);
            if (row < 1) {
                CODE = static_cast<std::int16_t>(row + 3);
                return;
            }
            if (ser == SER_I)
                Qu1(row, h, b, tw, tf, r1, r2, y, z, a, iy, iz, q.NPN(p), c, t, q.NNSP(p));
            else if (ser == SER_U)
                Qu3(row, h, b, tw, tf, r1, r2, y, z, a, iy, iz, q.NPN(p), c, t, q.NNSP(p), q.YM(p));
            else
                Qu2(row, static_cast<std::int16_t>(ser), h, tf, tw, b, r1, y, z, a, iy, iz, q.NPN(p), c, t,
                    q.NNSP(p));
            // the lower half: the outline and the centre-line model mirrored about the y axis
            const int n = q.NPN(p);
            // Point n is shared by both halves and is not copied: with n = 3, points 2 and 1
            // become 4 and 5, so the outline runs on without a repeated point.
            for (int i = n - 1; i >= 1; --i) {
                y(2 * n - i) = y(i);
                z(2 * n - i) = -z(i);
            }
            q.NPN(p) = static_cast<std::int16_t>(2 * n - 1);
            const int m = q.NNSP(p);
            // The copy runs backwards and keeps the pairs together: with m = 4, pair 3, 4 becomes
            // 6, 5. Quschu reads the thickness at even points, and point 6 takes it from point 3,
            // so odd points must carry it too.
            for (int i = 1; i <= m; ++i) {
                const int from = m + 1 - i, to = m + i;
                c(2 * to - 1) = c(2 * from - 1);
                c(2 * to) = -c(2 * from);
                t(to) = t(from);
            }
            q.NNSP(p) = static_cast<std::int16_t>(2 * m);
        }
        q.A(p) = a;
        q.RIY(p) = iy;
        q.RIZ(p) = iz;
        yb(p) = q.YBP(p) * 0.001f;
        zb(p) = q.ZBP(p) * 0.001f;
        q.AG += a;
    }
    Qusch(q.AG, q.A, yb, zb, q.ALPHA, q.YM, q.IPA, q.YS, q.ZS);
    // This needs a second loop, because the distances refer to the centroid of the whole, known
    // only after all parts are summed. RIY and RIZ change here from the part's own axes to the
    // section directions.
    for (int p = 1; p <= q.IPA; ++p) {
        float iy = 0, iz = 0, iyz = 0;
        Quro(q.RIY(p), q.RIZ(p), q.ALPHA(p), yb(p), zb(p), q.NPN(p), col(q.Y, p), col(q.Z, p), iy, iz, iyz,
             q.NNSP(p), col(q.PSL, p));
        q.RIY(p) = iy;
        q.RIZ(p) = iz;
        q.RYZ(p) = iyz;
        const float a = q.ALPHA(p) * 3.14159274f / 180;
        const float dy = yb(p) - q.YS - std::cos(a) * q.YM(p), dz = zb(p) - q.ZS - std::sin(a) * q.YM(p);
        q.IYS += dz * dz * q.A(p) + q.RIY(p);
        q.IZS += dy * dy * q.A(p) + q.RIZ(p);
        q.IYZS += q.A(p) * dy * dz + q.RYZ(p);
    }
    // principal axes
    float s2 = 0.5f, c2 = 0.5f, sc = 1;
    if (std::fabs(q.IZS - q.IYS) >= 1e-9f) {
        // The arctangent keeps phi within 45 degrees either way, so I1 need not be the larger
        // value. IYS = 2, IZS = 5 and IYZS = 2 give phi of about 26.6 degrees, I1 = 1 and I2 = 6.
        const float phi = 0.5f * std::atan(2 * q.IYZS / (q.IZS - q.IYS));
        q.PHIH = phi * 57.29578f;
        s2 = std::sin(phi) * std::sin(phi);
        c2 = std::cos(phi) * std::cos(phi);
        sc = std::sin(2 * phi);
    } else {
        q.PHIH = 45;
    }
    q.I1 = q.IYS * c2 + q.IZS * s2 - q.IYZS * sc;
    q.I2 = q.IYZS * sc + q.IYS * s2 + q.IZS * c2;
}

// Finds the two parts whose outlines pass through connection point K and stores a centre-line
// point of each. Quwsre must have run, since outlines and centre lines are compared in section
// coordinates. CODE is 1 with fewer than two parts and 2 when fewer than two outlines are hit.
void Qusvb(int K, std::int16_t &CODE) {
    Quepr &q = quepr;
    CODE = 0;
    if (q.IPA <= 1) {
        CODE = 1;
        return;
    }
    const float yv = q.YV(K), zv = q.ZV(K), tol = 0.002f;
    int found[2] = {0, 0}, nfound = 0;
    for (int p = 1; p <= q.IPA && nfound < 2; ++p) {
        for (int i = 1; i < q.NPN(p); ++i) {
            const float y1 = q.Y(i, p), z1 = q.Z(i, p), y2 = q.Y(i + 1, p), z2 = q.Z(i + 1, p);
            // The distance below is measured to the endless line through the edge; this box,
            // widened by the tolerance, confines it to the edge itself.
            if (yv < std::min(y1, y2) - tol || yv > std::max(y1, y2) + tol || zv < std::min(z1, z2) - tol ||
                zv > std::max(z1, z2) + tol)
                continue;
            const float len = std::hypot(y2 - y1, z2 - z1);
            const float dist = len > 0 ? std::fabs((y2 - y1) * (zv - z1) - (z2 - z1) * (yv - y1)) / len
                                       : std::hypot(yv - y1, zv - z1);
            if (dist <= tol) {
                found[nfound++] = p;
                break;
            }
        }
    }
    if (nfound < 2) {
        CODE = 2;
        return;
    }
    // Copies an existing centre-line point unchanged, so that Quschu finds a node at each end of
    // the connection.
    const auto nearest = [&](int p, float &yo, float &zo) {
        float best = 1e30f;
        for (int i = 1; i <= q.NNSP(p); ++i) {
            const float d = std::hypot(q.PSL(2 * i - 1, p) - yv, q.PSL(2 * i, p) - zv);
            if (d < best) {
                best = d;
                yo = q.PSL(2 * i - 1, p);
                zo = q.PSL(2 * i, p);
            }
        }
    };
    nearest(found[0], q.YV1(K), q.ZV1(K));
    nearest(found[1], q.YV2(K), q.ZV2(K));
}

} // namespace tovu
