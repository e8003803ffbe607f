// Walking helpers for the piecewise-linear and point tables of a member: the value just right of an
// abscissa, the next breakpoint after it, and the value at the end of the current piece.
#pragma once

#include <algorithm>
#include <limits>

namespace miravo::tables {

constexpr double kNone = std::numeric_limits<double>::infinity();

// The piece that starts at or before x: the largest k < n with X(k) <= x (k = 1 when x lies before X(2)).
template <typename A> int piece(const A &x, int n, double xa) {
    int k = 1;
    while (k < n - 1 && x(k + 1) <= xa)
        ++k;
    return k;
}

// Value at xe on the piece that starts at or before xa (xa <= xe <= the piece end). A walk that takes
// breakpoints within tol of xa as reached passes the same tol, so that a piece starting that close
// after xa is the one taken.
template <typename A, typename B>
double value_on(const A &x, const B &y, int n, double xa, double xe, double tol = 0.0) {
    if (n < 2)
        return n == 1 ? y(1) : 0.0;
    const int k = piece(x, n, xa + tol);
    const double d = x(k + 1) - x(k);
    if (d <= 0.0)
        return y(k + 1);
    return y(k) + (y(k + 1) - y(k)) * (xe - x(k)) / d;
}

// The smallest abscissa of the table greater than xa (tolerance tol), or kNone.
template <typename A> double next_after(const A &x, int n, double xa, double tol = 0.0) {
    for (int k = 1; k <= n; ++k)
        if (x(k) > xa + tol)
            return x(k);
    return kNone;
}

// The smallest abscissa greater than xa (tolerance tol) among the load tables of a member, or kNone.
template <typename L> double next_load_break(const L &t, double xa, double tol = 0.0) {
    return std::min({next_after(t.q.x, t.q.n, xa, tol), next_after(t.f.x, t.f.n, xa, tol),
                     next_after(t.c.x, t.c.n, xa, tol), next_after(t.t.x, t.t.n, xa, tol),
                     next_after(t.dw.x, t.dw.n, xa, tol), next_after(t.db.x, t.db.n, xa, tol)});
}

// Index of a point within tol of xv, or 0.
template <typename A> int point_at(const A &x, int n, double xv, double tol = 0.0) {
    for (int k = 1; k <= n; ++k) {
        const double d = x(k) - xv;
        if (d <= tol && d >= -tol)
            return k;
    }
    return 0;
}

} // namespace miravo::tables
