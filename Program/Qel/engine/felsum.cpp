// Load shapes of one load record as piecewise-linear or point tables, and the sum of two
// piecewise-linear functions, which keeps the jumps of either.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"

#include <vector>

namespace miravo {

namespace {
// Abscissae closer than this count as the same point throughout the tables below.
constexpr double kTol = 0.009999999776482582;

// Replaces the whole table without a check against its capacity; the shapes below pass at most six
// points.
void set_points(Tab &t, std::initializer_list<std::pair<double, double>> pts) {
    t.n = 0;
    for (const auto &p : pts) {
        ++t.n;
        t.x(t.n) = p.first;
        t.y(t.n) = p.second;
    }
}

double interp(const Arr<double, 60> &x, const Arr<double, 60> &y, int j, double xv) {
    // linear between points j and j+1 (j = 0 means before the first point)
    if (j < 1)
        return y(1);
    const double d = x(j + 1) - x(j);
    // A segment of no length is a jump; the value on its right is taken, which also avoids
    // dividing by zero.
    if (d <= 0.0)
        return y(j + 1);
    return y(j) + (y(j + 1) - y(j)) * (xv - x(j)) / d;
}
} // namespace

// Both end points are needed even for a zero load, because felsum compares the ends of its two
// tables.
void tab_reset(Tab &t, double l) {
    set_points(t, {{0.0, 0.0}, {l, 0.0}});
}

// Merges both tables by ascending abscissa and leaves the sum in the first. With (0,10) (2,10)
// (2,0) (6,0) plus (0,0) (2,4) (6,4) the result is (0,10) (2,14) (2,4) (6,4), so the jump at 2
// survives.
void felsum(Engine &e, Arr<double, 60> &y1, const Arr<double, 60> &y2, Arr<double, 60> &x1,
            const Arr<double, 60> &x2, int &n1, int n2) {
    if (n1 > 60 || n2 > 60)
        mrverr(e, -4505);
    if (std::abs(x1(1) - x2(1)) > kTol || std::abs(x1(n1) - x2(n2)) > kTol)
        mrverr(e, -4509);
    // Collected separately because interp still reads the old x1 and y1 during the merge.
    std::vector<std::pair<double, double>> r;
    int i = 0, j = 0;
    while (i < n1 || j < n2) {
        // Once one table is used up, the rest of the other is added to the value on its last
        // segment.
        if (i >= n1) {
            r.emplace_back(x2(j + 1), y2(j + 1) + interp(x1, y1, n1 - 1, x2(j + 1)));
            ++j;
        } else if (j >= n2) {
            r.emplace_back(x1(i + 1), y1(i + 1) + interp(x2, y2, n2 - 1, x1(i + 1)));
            ++i;
        } else {
            const double d = x1(i + 1) - x2(j + 1);
            if (d < -kTol) {
                r.emplace_back(x1(i + 1), y1(i + 1) + interp(x2, y2, j, x1(i + 1)));
                ++i;
            } else if (d < kTol) {
                // Points within the tolerance merge into one, which takes the abscissa of the
                // first table.
                r.emplace_back(x1(i + 1), y1(i + 1) + y2(j + 1));
                ++i;
                ++j;
            } else {
                r.emplace_back(x2(j + 1), y2(j + 1) + interp(x1, y1, i, x2(j + 1)));
                ++j;
            }
        }
    }
    if (r.size() > 60)
        mrverr(e, -4502);
    n1 = static_cast<int>(r.size());
    for (int k = 1; k <= n1; ++k) {
        x1(k) = r[k - 1].first;
        y1(k) = r[k - 1].second;
    }
}

void lastgl(double l, double q, Tab &t) {
    set_points(t, {{0.0, q}, {l, q}});
}

// Triangle with its peak q at a. A peak within the tolerance of either end gives a single ramp,
// since two points so close would form a sliver.
void lastdr(double l, double a, double q, Tab &t) {
    if (a - kTol > 0) {
        if (a - l + kTol >= 0)
            set_points(t, {{0.0, 0.0}, {l, q}});
        else
            set_points(t, {{0.0, 0.0}, {a, q}, {l, 0.0}});
    } else {
        set_points(t, {{0.0, q}, {l, 0.0}});
    }
}

// a and b are the lengths of the two ramps and must leave a plateau between them: l = 6, a = 1, b
// = 2 gives points at 0, 1, 4 and 6.
void lasttr(Engine &e, double l, double a, double b, double q, Tab &t) {
    if (a + b >= l)
        mrverr(e, -4501);
    const bool left = a > kTol, right = b > kTol;
    if (left && right)
        set_points(t, {{0.0, 0.0}, {a, q}, {l - b, q}, {l, 0.0}});
    else if (left)
        set_points(t, {{0.0, 0.0}, {a, q}, {l, q}});
    else if (right)
        set_points(t, {{0.0, q}, {l - b, q}, {l, 0.0}});
    else
        set_points(t, {{0.0, q}, {l, q}});
}

// Load from qa to qb over the length c starting at a. Jumps are two points at one abscissa: l = 6,
// a = 2, c = 3 gives 0, 2, 2, 5, 5, 6.
void lastab(double l, double a, double c, double qa, double qb, Tab &t) {
    if (c - l + kTol >= 0)
        set_points(t, {{0.0, qa}, {l, qb}});
    else if (a <= kTol)
        set_points(t, {{0.0, qa}, {c, qb}, {c, 0.0}, {l, 0.0}});
    else if (a + c - l >= 0)
        set_points(t, {{0.0, 0.0}, {a, 0.0}, {a, qa}, {l, qb}});
    else
        set_points(t, {{0.0, 0.0}, {a, 0.0}, {a, qa}, {a + c, qb}, {a + c, 0.0}, {l, 0.0}});
}

void lastek(Engine &e, double a, double v, Tab &t) {
    for (int k = 1; k <= t.n - 1; ++k) {
        if (a >= t.x(k + 1) - kTol && a < t.x(k + 1) + kTol) {
            t.y(k + 1) += v;
            return;
        }
        if (a < t.x(k + 1) - kTol) {
            // This can only match at the first point; later ones were already tested as the right
            // end of the previous segment.
            if (a >= t.x(k) - kTol && a < t.x(k) + kTol) {
                t.y(k) += v;
                return;
            }
            if (t.n >= 60)
                mrverr(e, kErrPointTable);
            // Shifted from the top down, so that no point is overwritten before it is moved.
            for (int m = t.n; m >= k + 1; --m) {
                t.x(m + 1) = t.x(m);
                t.y(m + 1) = t.y(m);
            }
            t.x(k + 1) = a;
            // The new point takes v alone, without interpolation, because the table holds single
            // loads and not a line.
            t.y(k + 1) = v;
            ++t.n;
            return;
        }
    }
}

} // namespace miravo
