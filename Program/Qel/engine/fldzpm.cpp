// Cutting the load and stiffness tables of a member down to a stretch between two abscissae, for the
// computations of the clear span between the support faces.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/transfer.h"

#include <cmath>
#include <vector>

namespace miravo {

namespace {
struct Pt {
    double x, y;
};

std::vector<Pt> points(const Tab &t) {
    std::vector<Pt> p;
    for (int k = 1; k <= t.n; ++k)
        p.push_back({t.x(k), t.y(k)});
    return p;
}

// Moves the points within 0.001 of xv onto it (setting them to 0 for a point table), or inserts xv.
void mark(std::vector<Pt> &p, double xv, bool point_table) {
    bool found = false;
    for (auto &pt : p)
        if (std::fabs(pt.x - xv) <= 0.001) {
            pt.x = xv;
            if (point_table)
                pt.y = 0;
            found = true;
        }
    if (found)
        return;
    std::size_t k = 0;
    while (k < p.size() && p[k].x < xv)
        ++k;
    double y = 0;
    if (!point_table && k > 0 && k < p.size()) {
        const double d = p[k].x - p[k - 1].x;
        y = d > 0 ? p[k - 1].y + (p[k].y - p[k - 1].y) * (xv - p[k - 1].x) / d : p[k].y;
    } else if (!point_table && k == p.size() && !p.empty()) {
        y = p.back().y;
    } else if (!point_table && k == 0 && !p.empty()) {
        y = p.front().y;
    }
    p.insert(p.begin() + static_cast<long>(k), {xv, y});
}

void cut(Tab &t, double x1, double x2, bool point_table) {
    std::vector<Pt> p = points(t);
    mark(p, x1, point_table);
    mark(p, x2, point_table);
    std::size_t k = 0;
    bool found = false;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i].x == x1 && i + 1 < p.size() && p[i + 1].x > x1 + 0.01) {
            k = i;
            found = true;
            break;
        }
    if (!found)
        for (std::size_t i = 0; i < p.size(); ++i)
            if (p[i].x == x1) {
                k = i;
                break;
            }
    std::vector<Pt> out;
    for (std::size_t i = k; i < p.size(); ++i) {
        out.push_back({p[i].x - x1, p[i].y});
        if (p[i].x >= x2)
            break;
    }
    if (out.size() < 2) {
        const Pt only = out.empty() ? Pt{0, 0} : out.front();
        out = {{0, only.y}, {x2 - x1, only.y}};
    }
    out.front().x = 0;
    out.back().x = x2 - x1;
    t.n = static_cast<int>(std::min<std::size_t>(out.size(), 60));
    for (int i = 1; i <= t.n; ++i) {
        t.x(i) = out[i - 1].x;
        t.y(i) = out[i - 1].y;
    }
}
} // namespace

void fldzpm(Tab &t, double x1, double x2) {
    cut(t, x1, x2, true);
}

void fldzwi(Tab &t, double x1, double x2) {
    cut(t, x1, x2, false);
}

} // namespace miravo
