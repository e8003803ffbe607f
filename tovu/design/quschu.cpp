// Shear flow and stresses of a built-up steel section treated as a thin-walled network: the network
// of centre lines and connections with the shear stress per unit shear force along every branch, its
// linear solver, and for one set of section forces the normal, shear, principal and comparison
// stresses with their extremes and the forces in the connections.
#include "incl/quepr.h"
#include "tovu/design/steel.h"
#include "tovu/earthpressure/numerics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tovu {

namespace {

// The triangle is stored column by column: (1,1), (1,2), (2,2), (1,3) sit at 1 to 4 and (2,3) at 3
// * 2 / 2 + 2 = 5. Swapped indices reach the same element.
int packed(int i, int k) { // element (i, k), i <= k, of the packed upper triangle (1-based)
    if (i > k)
        std::swap(i, k);
    return k * (k - 1) / 2 + i;
}

} // namespace

// Solves a symmetric system by eliminating from the last unknown to the first, then substituting
// from the first onwards. MODE 1 reduces A in place; MODE 0 expects A already reduced and only
// carries the NR right-hand sides, stored one after another in B, through the same steps. STATUS
// is 0 on success, -1 for bad arguments, else the packed position of a pivot below the tolerance.
void Csol0(double *A, double *B, int N, int NR, int MODE, std::int16_t &STATUS) {
    STATUS = 0;
    if (N <= 0 || NR < 0 || MODE < 0 || (MODE > 1 && MODE >= N)) {
        STATUS = -1;
        return;
    }
    float tol = 0;
    Mtol(tol);
    const auto a = [&](int i, int k) -> double & { return A[packed(i, k) - 1]; };
    for (int k = N; k >= 1; --k) {
        const double p = a(k, k);
        if (std::fabs(p) < tol) {
            STATUS = static_cast<std::int16_t>(packed(k, k));
            return;
        }
        // Column k keeps its reduced values undivided by the pivot, and f is formed from them
        // again in every call. That is why a later MODE 0 call can repeat the elimination on B
        // alone.
        for (int i = 1; i < k; ++i) {
            const double f = a(i, k) / p;
            if (MODE == 1)
                for (int j = 1; j <= i; ++j)
                    a(j, i) -= f * a(j, k);
            for (int r = 0; r < NR; ++r)
                B[r * N + i - 1] -= f * B[r * N + k - 1];
        }
    }
    for (int r = 0; r < NR; ++r) {
        double *x = B + r * N;
        for (int k = 1; k <= N; ++k) {
            double s = x[k - 1];
            for (int i = 1; i < k; ++i)
                s -= a(i, k) * x[i - 1];
            x[k - 1] = s / a(k, k);
        }
    }
}

// Solves for a potential at the nodes whose slope along a branch is the shear stress per unit
// force. It needs the results of Quwsre and the connection ends from Qusvb. STATUS is -2 for a
// network in separate pieces, -3 for a connection end that is no node and -4 for inertias without
// a positive determinant; other nonzero values come from Csol0.
void Quschu(ShearNetwork &NET, std::int16_t &STATUS) {
    const Quepr &q = quepr;
    NET = ShearNetwork{};
    STATUS = 0;
    // Points within 0.001 of each other in both y and z count as one node, which is what joins
    // branches that meet. The result is 0 when there is no such node.
    const auto node_at = [&](float y, float z) {
        for (int i = 1; i <= NET.nodes; ++i)
            if (std::fabs(NET.y(i) - y) <= 0.001f && std::fabs(NET.z(i) - z) <= 0.001f)
                return i;
        return 0;
    };
    const auto add_branch = [&](int i, int j, float t) {
        const int b = ++NET.branches;
        NET.from(b) = static_cast<std::int16_t>(i);
        NET.to(b) = static_cast<std::int16_t>(j);
        NET.t(b) = std::max(t, 1e-6f);
        NET.l(b) = std::max(std::hypot(NET.y(j) - NET.y(i), NET.z(j) - NET.z(i)), 0.001f);
    };
    // 1. nodes and part branches
    for (int p = 1; p <= q.IPA; ++p) {
        int first = 0;
        for (int i = 1; i <= q.NNSP(p); ++i) {
            const float y = q.PSL(2 * i - 1, p) - q.YS, z = q.PSL(2 * i, p) - q.ZS;
            int n = node_at(y, z);
            if (n == 0) {
                n = ++NET.nodes;
                NET.y(n) = y;
                NET.z(n) = z;
            }
            if (i % 2 == 1)
                first = n;
            else
                add_branch(first, n, q.TSL(i, p));
        }
    }
    // Branch part_branches + k is connection k, because the connections are added next in order;
    // Qusp finds the slot in FV this way.
    NET.part_branches = NET.branches;
    // 2. connections
    for (int k = 1; k <= q.ISV; ++k) {
        const int i = node_at(q.YV1(k) - q.YS, q.ZV1(k) - q.ZS),
                  j = node_at(q.YV2(k) - q.YS, q.ZV2(k) - q.ZS);
        if (i == 0 || j == 0) {
            STATUS = -3;
            return;
        }
        add_branch(i, j, q.TV(k));
    }
    const int n = NET.nodes;
    // 3. conductances
    std::vector<double> a(static_cast<std::size_t>(n * (n + 1) / 2), 0.0);
    for (int b = 1; b <= NET.branches; ++b) {
        const int i = NET.from(b), j = NET.to(b);
        const double c = NET.t(b) / NET.l(b);
        a[static_cast<std::size_t>(packed(i, i) - 1)] += c;
        a[static_cast<std::size_t>(packed(j, j) - 1)] += c;
        if (i != j)
            a[static_cast<std::size_t>(packed(i, j) - 1)] -= c;
    }
    // 4. components by flooding
    int label = 0;
    for (int i = 1; i <= n; ++i)
        if (NET.component(i) == 0) {
            NET.component(i) = static_cast<std::int16_t>(++label);
            // Labels spread along the branches until a pass changes nothing. Where the ends differ
            // the larger label wins, so labels only grow, up to the current one, and the loop must
            // end.
            for (bool changed = true; changed;) {
                changed = false;
                for (int b = 1; b <= NET.branches; ++b) {
                    std::int16_t &ci = NET.component(NET.from(b)), &cj = NET.component(NET.to(b));
                    if ((ci == 0) != (cj == 0) || (ci != 0 && ci != cj)) {
                        const std::int16_t m = std::max(ci, cj);
                        ci = cj = m;
                        changed = true;
                    }
                }
            }
        }
    std::vector<int> labels;
    for (int i = 1; i <= n; ++i)
        if (std::find(labels.begin(), labels.end(), NET.component(i)) == labels.end())
            labels.push_back(NET.component(i));
    if (labels.size() > 1) {
        STATUS = -2;
        return;
    }
    // The conductances alone fix the potentials only up to a common constant, and the last pivot
    // would vanish. The huge diagonal holds node 1 at practically zero. It can hold only one
    // connected piece, hence the test for separate pieces before it.
    a[0] = 1e20; // the potential is fixed at node 1
    // 5. factorise
    std::vector<double> rhs(static_cast<std::size_t>(2 * n), 0.0);
    Csol0(a.data(), rhs.data(), n, 0, 1, STATUS);
    if (STATUS != 0)
        return;
    // 6. factors: the normal-stress gradient per unit shear force
    const double d = static_cast<double>(q.IYS) * q.IZS - static_cast<double>(q.IYZS) * q.IYZS;
    if (d <= 0) {
        STATUS = -4;
        return;
    }
    const double g = 1 / d;
    for (int i = 1; i <= n; ++i) {
        NET.factor(i, 1) = static_cast<float>(-(NET.y(i) * q.IYS - NET.z(i) * q.IYZS) * g);
        NET.factor(i, 2) = static_cast<float>(-(NET.z(i) * q.IZS - NET.y(i) * q.IYZS) * g);
    }
    for (int c = 1; c <= 2; ++c) {
        float hi = -1e30f, lo = 1e30f;
        for (int i = 1; i <= n; ++i) {
            hi = std::max(hi, NET.factor(i, c));
            lo = std::min(lo, NET.factor(i, c));
        }
        if (hi - lo <= 0.01f * (std::fabs(hi) + std::fabs(lo)))
            for (int i = 1; i <= n; ++i)
                NET.factor(i, c) = 0;
    }
    // 7. right-hand sides and solution
    for (int b = 1; b <= NET.branches; ++b) {
        const int i = NET.from(b), j = NET.to(b);
        const double w = NET.t(b) * NET.l(b) / 6;
        for (int c = 1; c <= 2; ++c) {
            // The factor runs linearly along the branch, so its total is shared by the end nodes
            // with weights 2 to 1. With factors 3 and 0 and t * l = 1, node i takes 1.0 and node j
            // 0.5, together the full 1.5.
            rhs[static_cast<std::size_t>((c - 1) * n + i - 1)] -=
                (2 * NET.factor(i, c) + NET.factor(j, c)) * w;
            rhs[static_cast<std::size_t>((c - 1) * n + j - 1)] -=
                (2 * NET.factor(j, c) + NET.factor(i, c)) * w;
        }
    }
    Csol0(a.data(), rhs.data(), n, 2, 0, STATUS);
    if (STATUS != 0)
        return;
    for (int c = 1; c <= 2; ++c)
        for (int i = 1; i <= n; ++i) {
            const double x = rhs[static_cast<std::size_t>((c - 1) * n + i - 1)];
            NET.solution(i, c) = std::fabs(x) <= 1e-20 ? 0.0f : static_cast<float>(x);
        }
    // 8. the extreme shear stress per unit shear force along every branch
    for (int b = 1; b <= NET.branches; ++b) {
        const int i = NET.from(b), j = NET.to(b);
        const float l = NET.l(b);
        for (int c = 1; c <= 2; ++c) {
            const float r = NET.factor(i, c) * l, s = NET.factor(j, c) * l;
            // Along the branch the stress is w + r * u + (s - r) * u * u / 2 for u from 0 to 1; w
            // and e are its end values. w follows from the potential difference, which equals the
            // stress integrated over the length.
            const float w = (NET.solution(j, c) - NET.solution(i, c)) / l - (2 * r + s) / 6;
            const float e = w + (r + s) / 2;
            float u = 0, ext = w;
            if (std::fabs(r - s) > 0.001f * (std::fabs(r) + std::fabs(s))) {
                // The slope r + (s - r) * u is zero here: r = 1 and s = -1 give u = 0.5 and a
                // stress of w + 0.25. Where r and s nearly agree, only the ends are compared.
                u = std::clamp(r / (r - s), 0.0f, 1.0f);
                ext = w + r * u + (s - r) * u * u / 2;
            }
            if (std::fabs(w) > std::fabs(ext)) {
                ext = w;
                u = 0;
            }
            if (std::fabs(e) > std::fabs(ext)) {
                ext = e;
                u = 1;
            }
            NET.extreme(b, c) = ext;
            NET.u0(b, c) = u;
        }
    }
}

void Quspex(float *REC, float VALUE, float ETA, float ZETA, int MODE) {
    if ((MODE > 0 && VALUE > REC[0]) || (MODE < 0 && VALUE < REC[0])) {
        REC[0] = VALUE;
        REC[1] = ETA;
        REC[2] = ZETA;
    }
}

void Qusp(const ShearNetwork &NET, int ISET, const float F[6]) {
    Quepr &q = quepr;
    float *smax = &q.SMAX(1, ISET), *smin = &q.SMIN(1, ISET), *tmax = &q.TMAX(1, ISET);
    float *s1 = &q.S1MAX(1, ISET), *s2 = &q.S2MIN(1, ISET), *sv = &q.SVMAX(1, ISET);
    // Starting from zero means that SMAX never becomes negative and SMIN never positive, even when
    // the whole section is in compression.
    for (float *r : {smax, smin, tmax, s1, s2, sv})
        r[0] = 0;
    // 2. principal direction
    float c = 1, s = 0;
    if (std::fabs(q.IYZS) > 0.0001f * (q.IYS + q.IZS)) {
        const float d = q.IYS - q.IZS, r = std::sqrt(d * d + 4 * q.IYZS * q.IYZS);
        c = std::sqrt(std::max(0.0f, (1 + d / r) / 2));
        s = std::copysign(std::sqrt(std::max(0.0f, (1 - d / r) / 2)), q.IYZS);
    }
    // 3. normal stress
    const float sig0 = F[0] / q.AG, v = c * F[4] - s * F[5], w = c * F[5] + s * F[4];
    const float ky = v / q.I1, kz = w / q.I2;
    const auto sigma = [&](float eta, float zeta) { return sig0 + zeta * ky - eta * kz; };
    const auto eta_of = [&](int n) { return NET.y(n) * c - NET.z(n) * s; };
    const auto zeta_of = [&](int n) { return NET.y(n) * s + NET.z(n) * c; };
    // 4. - 6. along every branch
    for (int b = 1; b <= NET.branches; ++b) {
        const int na = NET.from(b), nb = NET.to(b);
        const float t = NET.t(b), len = NET.l(b) == 0 ? 1.0f : NET.l(b);
        const float ea = eta_of(na), za = zeta_of(na), eb = eta_of(nb), zb = zeta_of(nb);
        const float de = (eb - ea) / len, dz = (zb - za) / len, oe = t * de / 2, oz = t * dz / 2;
        // This sum times t is the difference in normal stress between the two faces of the wall;
        // when it is zero, one face is enough.
        const bool both = dz * kz + de * ky != 0;
        float a2 = 0, a1 = 0, a0 = 0;
        for (int j = 1; j <= 2; ++j) {
            const float force = j == 1 ? F[1] : F[2];
            const float sx = NET.u0(b, j) * len, fx = NET.extreme(b, j) * force;
            // qa and qb are the slopes of the shear stress at the two ends. They give the shape of
            // the parabola, and its known extreme fx at sx gives the height: len = 0.2, qa = 400,
            // qb = -400, fx = 50 and sx = 0.1 lead to b2 = -2000 and a constant term of 30. The
            // parabolas of both forces are added before sampling, since their extremes can lie at
            // different places.
            const float qa =
                j == 1 ? -force * (ea * c / q.I2 + za * s / q.I1) : -force * (za * c / q.I1 - ea * s / q.I2);
            const float qb =
                j == 1 ? -force * (eb * c / q.I2 + zb * s / q.I1) : -force * (zb * c / q.I1 - eb * s / q.I2);
            const float b2 = (qb - qa) / (2 * len), b1 = qa;
            a2 += b2;
            a1 += b1;
            a0 += fx - sx * (b2 * sx + b1);
        }
        float tau_max = 0;
        for (int k = 0; k <= 10; ++k) {
            const float x = k * len / 10;
            const float tau = a2 * x * x + a1 * x + a0;
            tau_max = std::max(tau_max, std::fabs(tau));
            for (const int m : {1, -1}) {
                if (m == -1 && !both)
                    break;
                // The point lies half a thickness off the centre line, at right angles to the
                // branch. The shear record below takes this offset out again.
                const float eta = de * x + ea - oz * m, zeta = m * oe + x * dz + za;
                const float sg = sigma(eta, zeta);
                Quspex(smin, sg, eta, zeta, -1);
                Quspex(smax, sg, eta, zeta, 1);
                Quspex(tmax, std::fabs(tau), eta + oz * m, zeta - oe * m, 1);
                // For sg = 80 and tau = 30 the root is 50, so the principal stresses are 90 and
                // -10 and the comparison stress is about 95.4.
                const float root = std::sqrt(tau * tau + sg * sg / 4);
                Quspex(s1, sg / 2 + root, eta, zeta, 1);
                Quspex(s2, sg / 2 - root, eta, zeta, -1);
                Quspex(sv, std::sqrt(3 * tau * tau + sg * sg), eta, zeta, 1);
            }
        }
        if (b > NET.part_branches)
            q.FV(b - NET.part_branches, ISET) = q.TV(b - NET.part_branches) * tau_max;
    }
}

} // namespace tovu
