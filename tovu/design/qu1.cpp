// Section values, outline and centre-line model of one rolled part or flat bar. The outline is the
// upper half of the section (mirrored about the y axis by the built-up section); the fillets and
// toe radii are replaced by chords placed so that the polygon keeps the area of the rounded shape.
#include "tovu/design/steel.h"

namespace tovu {

namespace {

struct Points {
    RVec y, z;
    int n = 0;
    void add(float yy, float zz) {
        ++n;
        y(n) = yy;
        z(n) = zz;
    }
    // points n-1 down to `from` with y negated
    void mirror_y(int upto) {
        for (int i = upto; i >= 1; --i)
            add(-y(i), z(i));
    }
};

struct Line {
    RVec c, t;
    int n = 0;
    void add(float yy, float zz, float thick) {
        ++n;
        c(2 * n - 1) = yy;
        c(2 * n) = zz;
        t(n) = thick;
    }
};

void properties(int series, int row, float &a, float &iy, float &iz) {
    const RolledRow &r = rolled_table(series)[static_cast<std::size_t>(row - 1)];
    const RolledUnits u = rolled_units(series);
    a = static_cast<float>(r.a * u.a);
    iy = static_cast<float>(r.iy * u.iy);
    iz = static_cast<float>(r.iz * u.iz);
}

} // namespace

// Series I, flanges sloped by 14 percent.
void Qu1(std::int16_t ROW, float H, float B, float TW, float TF, float R1, float R2, RVec Y, RVec Z, float &A,
         float &IY, float &IZ, std::int16_t &NPN, RVec C, RVec T, std::int16_t &NNSP) {
    properties(SER_I, ROW, A, IY, IZ);
    const float e = 0.0175f * B, c = (H - TF) / 2;
    Line l{C, T};
    l.add(0, 0, TW);
    l.add(0, c - e, TW);
    l.add(B / 2, c + e, TF - e);
    l.add(B / 4, c, TF - e);
    l.add(B / 4, c, TF + e);
    l.add(0, c - e, TF + e);
    l.add(0, c - e, TF + e);
    l.add(-B / 4, c, TF + e);
    l.add(-B / 4, c, TF - e);
    l.add(-B / 2, c + e, TF - e);
    NNSP = static_cast<std::int16_t>(l.n);

    const float g1 = 0.3122524f * R1, g2 = 0.3122524f * R2;
    const float m = H / 2 - TF - (B / 4 - TW / 2) * 0.14f;
    const float z3 = m - 0.86975247f * R1 + g1;
    Points p{Y, Z};
    p.add(TW / 2, 0);
    p.add(TW / 2, z3 / 2);
    p.add(TW / 2, z3);
    p.add((0.86975247f * R1 - g1) * 0.9903417f + TW / 2, m + (0.86975247f * R1 - g1) * 0.13864784f);
    p.add(B / 2 - (0.86975247f * R2 - g2) * 0.9903417f,
          H / 2 - TF + 0.035f * B - (0.86975247f * R2 - g2) * 0.13864784f);
    p.add(B / 2, H / 2 - TF + 0.86975247f * R2 + 0.035f * B - g2);
    p.add(B / 2, H / 2);
    p.add(B / 4, H / 2);
    p.add(0, H / 2);
    p.mirror_y(8);
    NPN = static_cast<std::int16_t>(p.n);
}

// Series IPE, IPBL, IPB, IPBV and HEAA: parallel flanges with root radius R.
void Qu2(std::int16_t ROW, std::int16_t SER, float H, float TF, float TW, float B, float R, RVec Y, RVec Z,
         float &A, float &IY, float &IZ, std::int16_t &NPN, RVec C, RVec T, std::int16_t &NNSP) {
    properties(SER, ROW, A, IY, IZ);
    Line l{C, T};
    const float zf = (H - TF) / 2, zr = H / 2 - TF - R;
    l.add(0, 0, TW);
    l.add(0, zr, TW);
    const float fillet = R * (0.4292f * R + TW) / (TF / 2 + R);
    l.add(0, zr, fillet);
    l.add(0, zf, fillet);
    l.add(B / 2, zf, TF);
    l.add(0, zf, TF);
    l.add(0, zf, TF);
    l.add(-B / 2, zf, TF);
    NNSP = static_cast<std::int16_t>(l.n);

    const float p0 = 0.34486362f * R, z3 = H / 2 - TF - R + p0;
    Points p{Y, Z};
    p.add(TW / 2, 0);
    p.add(TW / 2, z3 / 2);
    p.add(TW / 2, z3);
    p.add(TW / 2, z3);
    p.add(TW / 2 + R - p0, H / 2 - TF);
    p.add(B / 2, H / 2 - TF);
    p.add(B / 2, H / 2);
    p.add(B / 4, H / 2);
    p.add(0, H / 2);
    p.mirror_y(8);
    NPN = static_cast<std::int16_t>(p.n);
}

// Series U: the back of the web on y = 0, the flanges towards negative y, sloped by 8 or 5 percent.
void Qu3(std::int16_t ROW, float H, float B, float TW, float TF, float R1, float R2, RVec Y, RVec Z, float &A,
         float &IY, float &IZ, std::int16_t &NPN, RVec C, RVec T, std::int16_t &NNSP, float &E) {
    properties(SER_U, ROW, A, IY, IZ);
    E = rolled_table(SER_U)[static_cast<std::size_t>(ROW - 1)].e / 10000.0f;
    const bool small = H <= 0.301f;
    const float s = small ? 0.08f : 0.05f;
    const float xm = small ? B / 2 : (B - TW) / 2;
    Line l{C, T};
    const float zt = (H - TF + s * xm) / 2, a = (B - TW / 2 - xm) * s / 2, zf = (H - TF) / 2;
    l.add(-B, zt, TF - 0.5f * s * xm);
    l.add(-B + xm, zf, TF - 0.5f * s * xm);
    l.add(-B + xm, zf, TF + a);
    l.add(-TW / 2, zf - a, TF + a);
    l.add(-TW / 2, zf - a, TW);
    l.add(-TW / 2, 0, TW);
    NNSP = static_cast<std::int16_t>(l.n);

    const bool low = H <= 0.3f;
    const float c1 = low ? 0.99681526f : 0.99875236f, c2 = low ? 0.9231949f : 0.95124924f,
                c3 = low ? 0.74548316f : 0.76041895f;
    const float k1 = c3 * R1, k2 = c3 * R2;
    const float zi = H / 2 - TF - (B - xm - TW) * s - c2 * R1;
    const float zfl = s * (xm - R2 + s * R2) + H / 2 - TF;
    Points p{Y, Z};
    p.add(0, 0);
    p.add(0, H / 4);
    p.add(0, H / 2);
    p.add(-B / 2, H / 2);
    p.add(-B, H / 2);
    p.add(-B, zfl + c1 * R2);
    p.add(-B + R2 - k2 / c2, zfl + c1 * R2 - k2);
    p.add(-B + R2 - s * R2, zfl);
    p.add(-TW - R1 + s * R1, zi + c1 * R1);
    p.add(-TW - R1 + k1 / c2, zi + k1);
    p.add(-TW, zi);
    p.add(-TW, zi / 2);
    p.add(-TW, 0);
    NPN = static_cast<std::int16_t>(p.n);
}

// Flat bar: width W and thickness T0 in mm.
void Qu4(float W, float T0, float &IY, float &IZ, float &A, RVec Y, RVec Z, std::int16_t &NPN, RVec C, RVec T,
         std::int16_t &NNSP) {
    const float w = W / 1000, t = T0 / 1000;
    A = w * t;
    IY = t * w * w * w * 0.0833333f;
    IZ = w * t * t * t / 12;
    Line l{C, T};
    l.add(0, w / 2, t);
    l.add(0, -w / 2, t);
    NNSP = 2;
    Points p{Y, Z};
    p.add(t / 2, w / 2);
    p.add(t / 2, -w / 2);
    p.add(-t / 2, -w / 2);
    p.add(-t / 2, w / 2);
    p.add(t / 2, w / 2);
    NPN = 5;
}

} // namespace tovu
