// Zone integrators of the concrete section routines. Each adds one polygon edge to the exact area
// integrals of its zone (Green's theorem, the area counted positive for the order in which the
// rectangle of the bending design is walked), so the stress parabola can be integrated in closed form.
#include "incl/zonint.h"
#include "tovu/design/concrete.h"

namespace tovu {

namespace {

// Three-point Gauss rule on an edge: exact for the polynomials of degree 5 or less that the mixed
// moments need.
constexpr float GX[3] = {0.1127016654f, 0.5f, 0.8872983346f};
constexpr float GW[3] = {5.0f / 18, 8.0f / 18, 5.0f / 18};

struct EdgeTerms {
    float a, sz, szz, sz3, sy, syz, syzz;
};

// Integrals over the region left of the edge direction: dA, z, z2, z3 dA by -integral z^(n+1)/(n+1) dy,
// y dA by integral y2/2 dz, y z dA and y z2 dA by -integral y z^(n+1)/(n+1) dy.
EdgeTerms edge_terms(float y1, float z1, float y2, float z2) {
    const float dy = y1 - y2;
    EdgeTerms t{};
    t.a = (z1 + z2) / 2 * dy;
    t.sz = (z1 * z1 + z1 * z2 + z2 * z2) / 6 * dy;
    t.szz = (z1 + z2) * (z1 * z1 + z2 * z2) / 12 * dy;
    t.sz3 =
        (z1 * z1 * z1 * z1 + z1 * z1 * z1 * z2 + z1 * z1 * z2 * z2 + z1 * z2 * z2 * z2 + z2 * z2 * z2 * z2) /
        20 * dy;
    t.sy = (y1 * y1 + y1 * y2 + y2 * y2) / 6 * (z2 - z1);
    float syz = 0, syzz = 0;
    for (int i = 0; i < 3; ++i) {
        const float y = y1 + (y2 - y1) * GX[i];
        const float z = z1 + (z2 - z1) * GX[i];
        syz += GW[i] * y * z * z / 2;
        syzz += GW[i] * y * z * z * z / 3;
    }
    t.syz = syz * dy;
    t.syzz = syzz * dy;
    return t;
}

} // namespace

namespace {

// The common step of both zones: the first vertex starts the zone, every further one adds its edge.
// Returns the edge's terms, or nothing for the first vertex.
bool next_vertex(std::int16_t &started, float &y0, float &z0, float &yv, float &zv, float yn, float zn,
                 EdgeTerms &t) {
    if (started == 0) {
        y0 = yv = yn;
        z0 = zv = zn;
        started = 1;
        return false;
    }
    t = edge_terms(yv, zv, yn, zn);
    yv = yn;
    zv = zn;
    return true;
}

} // namespace

void Schbe1() {
    Zonint &b = zonint;
    EdgeTerms t{};
    if (!next_vertex(b.KPST, b.YP0, b.ZP0, b.YPV, b.ZPV, b.YPN, b.ZPN, t))
        return;
    b.APA += t.a;
    b.SPZ += t.sz;
    b.SPZZ += t.szz;
    b.SPZ3 += t.sz3;
    b.SPY += t.sy;
    b.SPYZ += t.syz;
    b.SPYZZ += t.syzz;
}

void Schbe2() {
    Zonint &b = zonint;
    EdgeTerms t{};
    if (!next_vertex(b.KRST, b.YR0, b.ZR0, b.YRV, b.ZRV, b.YRN, b.ZRN, t))
        return;
    b.ARE += t.a;
    b.SRZ += t.sz;
    b.SRY += t.sy;
}

} // namespace tovu
