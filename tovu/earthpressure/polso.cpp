// Combination of two piecewise-linear diagrams: both are first merged onto one list of depths with
// the value of each diagram at every depth (jumps to and from zero at their ends kept as double
// points), then the result is formed as one of them, their sum or difference, or their envelope.
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/numerics.h"

#include <array>
#include <cmath>

namespace tovu {

namespace {

constexpr float tol = 0.001f;

struct Input {
    RVec z, w;
    const IVec *f; // point flags, or none
    std::int16_t n;
    std::int16_t flag(int i) const { return f ? (*f)(i) : std::int16_t{0}; }
};

// Fixed work storage of one call: merged or result points.
struct Points {
    std::array<float, DIAGRAM_POINTS> z{}, a{}, b{};
    std::array<std::int16_t, DIAGRAM_POINTS> f{}, mark{};
    int count = 0;
    int limit = 0;
    // Appends a point; false when the limit is passed.
    bool add(float depth, float va, float vb, std::int16_t flag, std::int16_t m = 0) {
        if (count + 1 > limit)
            return false;
        z[count] = depth;
        a[count] = va;
        b[count] = vb;
        f[count] = flag;
        mark[count] = m;
        ++count;
        return true;
    }
};

// Value of a diagram at depth z after i of its points were consumed: interpolated on the segment
// i .. i+1 while it is open, 0 before its first and after its last point.
bool value_at(const Input &d, int i, float z, float &v) {
    v = 0.0f;
    if (i < 1 || i >= d.n)
        return true;
    if (std::fabs(d.z(i + 1) - d.z(i)) > tol) {
        float x = z;
        std::int16_t e = 0;
        Lcross(d.z(i), d.w(i), 0.0f, d.z(i + 1), d.w(i + 1), 0.0f, 1, x, v, e);
        return e == 0;
    }
    v = d.w(i + 1);
    return true;
}

bool jump_after(const Input &d, int i) {
    return i < d.n && std::fabs(d.z(i + 1) - d.z(i)) <= tol;
}

// A step that consumes the next point of diagram `own` alone; `other` is evaluated at its depth.
// The values go to a (diagram 1) or b (diagram 2) by `first`.
std::int16_t step_alone(const Input &own, int &iown, const Input &other, int iother, bool first, Points &m) {
    ++iown;
    const float z = own.z(iown);
    float v = 0.0f;
    if (!value_at(other, iother, z, v))
        return 7102;
    auto add = [&](float mine, std::int16_t flag) {
        return first ? m.add(z, mine, v, flag) : m.add(z, v, mine, flag);
    };
    if (iown == 1 && iother > 0 && std::fabs(own.w(1)) > tol && !add(0.0f, own.flag(1)))
        return 7101;
    if (!add(own.w(iown), own.flag(iown)))
        return 7101;
    if (iown == own.n && std::fabs(own.w(own.n)) > tol && !add(0.0f, own.flag(own.n)))
        return 7101;
    return 0;
}

std::int16_t merge(const Input &d1, const Input &d2, Points &m) {
    int i1 = 0, i2 = 0;
    while (!(i1 == d1.n && i2 == d2.n)) {
        const float z1 = i1 < d1.n ? d1.z(i1 + 1) : d2.z(d2.n);
        const float z2 = i2 < d2.n ? d2.z(i2 + 1) : d1.z(d1.n);
        // A diagram already consumed takes no further step (a common step would step past its end).
        int step = 0;
        if (i1 == d1.n)
            step = 2;
        else if (i2 == d2.n)
            step = 1;
        else if (z1 < z2 - tol)
            step = 1;
        else if (z1 >= z2 + tol)
            step = 2;
        std::int16_t e = 0;
        if (step == 1)
            e = step_alone(d1, i1, d2, i2, true, m);
        else if (step == 2)
            e = step_alone(d2, i2, d1, i1, false, m);
        if (e != 0)
            return e;
        if (step != 0)
            continue;

        // Common step: both diagrams have a point at this depth.
        ++i1;
        ++i2;
        if (!m.add(d1.z(i1), 0.0f, 0.0f, d1.flag(i1) | d2.flag(i2)))
            return 7101;
        bool ended1 = false, ended2 = false;
        auto second = [&](float va, float vb, float depth, std::int16_t flag) {
            m.a[m.count - 1] = va;
            m.b[m.count - 1] = vb;
            return m.add(depth, 0.0f, 0.0f, flag);
        };
        const bool seg2 = i2 < d2.n && std::fabs(d2.z(i2 + 1) - d2.z(i2)) > tol;
        const bool seg1 = i1 < d1.n && std::fabs(d1.z(i1 + 1) - d1.z(i1)) > tol;
        // A: diagram 1 ends at a point inside diagram 2.
        if (i1 == d1.n && 1 < i2 && i2 < d2.n && seg2 && std::fabs(d1.w(d1.n)) > tol) {
            if (!second(d1.w(d1.n), d2.w(i2), d2.z(i2), d2.flag(i2)))
                return 7101;
            ended1 = true;
        }
        // B: diagram 2 ends at a point inside diagram 1.
        if (i2 == d2.n && 1 < i1 && i1 < d1.n && seg1 && std::fabs(d2.w(d2.n)) > tol) {
            if (!second(d1.w(i1), d2.w(d2.n), d2.z(i2), d1.flag(i1)))
                return 7101;
            ended2 = true;
        }
        // C: diagram 1 starts at a point inside diagram 2.
        if (i1 == 1 && 1 < i2 && i2 < d2.n && seg2 && std::fabs(d1.w(1)) > tol) {
            if (!second(0.0f, d2.w(i2), d1.z(i1), d1.flag(1)))
                return 7101;
        }
        // D: diagram 2 starts at a point inside diagram 1.
        if (i2 == 1 && 1 < i1 && i1 < d1.n && seg1 && std::fabs(d2.w(1)) > tol) {
            if (!second(d1.w(i1), 0.0f, d2.z(i2), d2.flag(1)))
                return 7101;
        }
        // E: diagram 1 starts where diagram 2 ends. Equal values need the two points as well: as
        // one point the value would count twice in a sum (and a difference would lose its jump).
        if (i1 == 1 && i2 == d2.n && (std::fabs(d1.w(1) - d2.w(d2.n)) > tol || std::fabs(d1.w(1)) > tol)) {
            if (!second(0.0f, d2.w(d2.n), d2.z(i2), d1.flag(1)))
                return 7101;
            ended2 = true;
        }
        // F: diagram 2 starts where diagram 1 ends (equal values as in E).
        if (i2 == 1 && i1 == d1.n && (std::fabs(d1.w(d1.n) - d2.w(1)) > tol || std::fabs(d2.w(1)) > tol)) {
            if (!second(d1.w(d1.n), 0.0f, d2.z(i2), d2.flag(1)))
                return 7101;
            ended1 = true;
        }
        float a = ended1 ? 0.0f : d1.w(i1);
        float b = ended2 ? 0.0f : d2.w(i2);
        if (i1 == 1 && jump_after(d2, i2))
            a = 0.0f;
        if (i2 == 1 && jump_after(d1, i1))
            b = 0.0f;
        m.a[m.count - 1] = a;
        m.b[m.count - 1] = b;
    }
    return 0;
}

std::int16_t combine(const Points &m, const Input &d1, const Input &d2, std::int16_t MODE, std::int16_t KIND,
                     std::int16_t FLAG, Points &r) {
    const int mode = MODE < 0 ? -MODE : MODE;
    if (mode < 1 || mode > 4)
        return 7105;
    for (int k = 0; k < m.count; ++k) {
        const float a = m.a[k], b = m.b[k], z = m.z[k];
        bool ok = true;
        if (mode == 1) {
            if (KIND >= 2) {
                const Input &d = MODE > 0 ? d1 : d2;
                if (z < d.z(1) || z > d.z(d.n))
                    continue;
            }
            ok = r.add(z, MODE > 0 ? a : b, 0.0f, m.f[k]);
        } else if (mode == 2) {
            ok = r.add(z, MODE > 0 ? a + b : a - b, 0.0f, m.f[k]);
        } else {
            if (mode == 3 && k >= 1 && std::fabs(z - m.z[k - 1]) >= tol) {
                float d0 = m.b[k - 1] - m.a[k - 1];
                float dk = b - a;
                if (std::fabs(d0) <= tol)
                    d0 = 0.0f;
                if (std::fabs(dk) <= tol)
                    dk = 0.0f;
                if (d0 * dk < 0.0f) {
                    float x = 0.0f, y = 0.0f;
                    std::int16_t e = 0;
                    Lcross(m.z[k - 1], m.a[k - 1], m.b[k - 1], z, a, b, 0, x, y, e);
                    if (e != 0)
                        return 7102;
                    if (!r.add(x, y, 0.0f, FLAG, 0))
                        return 7101;
                }
            }
            if (MODE > 0)
                ok = r.add(z, b > a ? b : a, 0.0f, m.f[k], b > a ? 2 : 1);
            else
                ok = r.add(z, a <= b ? a : b, 0.0f, m.f[k], a <= b ? 1 : 2);
        }
        if (!ok)
            return 7101;
    }
    return 0;
}

// Drops consecutive points that agree in depth and ordinate, one per step.
void compact(Points &r) {
    int d = 0;
    for (int j = 2; j + d <= r.count; ++j) {
        const int s = j + d - 1; // 0-based index of point j + d
        if (std::fabs(r.z[s] - r.z[s - 1]) <= tol && std::fabs(r.a[s] - r.a[s - 1]) <= tol)
            ++d;
        if (j + d > r.count)
            break; // the last point was the duplicate
        const int from = j + d - 1, to = j - 1;
        r.z[to] = r.z[from];
        r.a[to] = r.a[from];
        r.mark[to] = r.mark[from];
        r.f[to] = r.f[from];
    }
    r.count -= d;
}

std::int16_t polso(std::int16_t NDIM, const Input &d1, const Input &d2, std::int16_t MODE, std::int16_t KIND,
                   std::int16_t FLAG, RVec ZR, RVec WR, IVec *FR, std::int16_t &NR, IVec MARK) {
    if (NDIM > DIAGRAM_POINTS)
        return 7103;
    if (d1.n <= 0 || d2.n <= 0)
        return 7104;
    for (int i = 1; i <= NDIM; ++i)
        MARK(i) = 0;
    Points merged, result;
    merged.limit = result.limit = NDIM;
    if (std::int16_t e = merge(d1, d2, merged))
        return e;
    if (std::int16_t e = combine(merged, d1, d2, MODE, KIND, FLAG, result))
        return e;
    if (KIND != 0 && KIND != 2)
        compact(result);
    for (int i = 1; i <= result.count; ++i) {
        ZR(i) = result.z[i - 1];
        WR(i) = result.a[i - 1];
        MARK(i) = result.mark[i - 1];
        if (FR)
            (*FR)(i) = result.f[i - 1];
    }
    NR = static_cast<std::int16_t>(result.count);
    return 0;
}

} // namespace

void Polso0(std::int16_t NDIM, RVec Z1, RVec W1, IVec F1, std::int16_t N1, RVec Z2, RVec W2, IVec F2,
            std::int16_t N2, std::int16_t MODE, std::int16_t KIND, std::int16_t FLAG, RVec ZR, RVec WR,
            IVec FR, std::int16_t &NR, IVec MARK, std::int16_t &IERR) {
    IERR =
        polso(NDIM, Input{Z1, W1, &F1, N1}, Input{Z2, W2, &F2, N2}, MODE, KIND, FLAG, ZR, WR, &FR, NR, MARK);
}

void Polso1(std::int16_t NDIM, RVec Z1, RVec W1, std::int16_t N1, RVec Z2, RVec W2, std::int16_t N2,
            std::int16_t MODE, std::int16_t KIND, RVec ZR, RVec WR, std::int16_t &NR, IVec MARK,
            std::int16_t &IERR) {
    IERR = polso(NDIM, Input{Z1, W1, nullptr, N1}, Input{Z2, W2, nullptr, N2}, MODE, KIND, 0, ZR, WR, nullptr,
                 NR, MARK);
}

} // namespace tovu
