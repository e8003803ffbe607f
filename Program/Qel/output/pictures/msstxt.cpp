// Value labels of a result curve. A label stands above a value drawn upward and below one drawn
// downward (beside it at the foot of the diagram); labels that meet are stacked, labels side by side are
// pushed apart, and a label that would be written over an equal one is left out.
#include "Program/Qel/output/pictures/msstxt.h"

#include "Library/Msklib/metafile/metafile.h"
#include "incl/msskcm.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qel {

namespace {

constexpr float kCharWidth = 2.54f;

struct Placed {
    int point = 0;
    float x = 0, y = 0;
    float value = 0;
    std::string text; // the non-blank part of the written value
    bool dropped = false;
};

std::string written_value(float value, std::string_view format) {
    plat::Text<20> field(plat::fmt_line(format, {value}));
    const std::string_view v = field.view();
    const auto f = v.find_first_not_of(' ');
    if (f == std::string_view::npos)
        return {};
    const auto l = v.find_last_not_of(' ');
    return std::string(v.substr(f, l - f + 1));
}

} // namespace

void Msstxt(std::span<const float> X, std::span<const float> Y, int n, std::span<int> L,
            std::string_view format, int length, int flip) {
    n = std::min({n, static_cast<int>(X.size()), static_cast<int>(Y.size()), static_cast<int>(L.size())});
    const std::string_view fmt =
        format.substr(0, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(format.size()))));
    auto x = [&](int i) { return X[static_cast<std::size_t>(i - 1)]; };
    auto y = [&](int i) { return Y[static_cast<std::size_t>(i - 1)]; };
    auto flag = [&](int i) -> int & { return L[static_cast<std::size_t>(i - 1)]; };
    const float turn = flip != 0 ? -1.0f : 1.0f;

    msk::Mcsize(1, 1, 0);
    msk::Mstift(1);

    // Placement, point by point.
    std::vector<Placed> placed;
    float offset = 0;
    for (int i = 1; i <= n; ++i) {
        if (i > 1 && x(i) == 0)
            offset += x(i - 1);
        const float plotted = turn * y(i);
        if (flag(i) < 0 || std::fabs(y(i)) < 0.09f)
            continue;
        if (i > 1 && std::fabs(x(i) - x(i - 1)) < 0.001f && std::fabs(y(i) - y(i - 1)) < 0.001f)
            continue;
        Placed p;
        p.point = i;
        p.value = y(i);
        p.text = written_value(y(i), fmt);
        if (p.text.empty())
            continue;
        const float width = static_cast<float>(p.text.size()) * kCharWidth;
        float px, py;
        msk::Mwtran(x(i) + offset, plotted, px, py);
        p.y = plotted > 0 ? py + 1.0f : py - 3.04f;
        p.x = flag(i) == 0 ? px - width / 2 : flag(i) == 1 ? px - width : px + 2.0f;
        // Under a point at the foot of the diagram the label would stand on the span chain below
        // it: it stands beside the point instead, at the point's height.
        if (plotted < 0 && p.y < msskcm.frame(7)) {
            p.y = py - 1.52f;
            p.x = px + 2.0f;
        }
        if (!placed.empty()) {
            Placed &before = placed.back();
            if (std::fabs(p.x - before.x) < 3 && std::fabs(p.y - before.y) < 3) {
                if (std::fabs(p.value - before.value) < 0.01f) {
                    p.x = before.x;
                    p.y = before.y;
                } else if (p.y <= before.y) {
                    before.y += 3;
                    p.y = before.y - 3;
                } else {
                    p.y = before.y + 3;
                }
            }
        }
        placed.push_back(p);
    }

    // Spreading: labels side by side move apart; one on top of the one before it is dropped.
    Placed *before = nullptr;
    for (Placed &p : placed) {
        if (!(p.x > 0))
            continue;
        if (before != nullptr) {
            const float dx = std::fabs(p.x - before->x), dy = std::fabs(p.y - before->y);
            if (dx == 0 && p.y == before->y) {
                p.dropped = true;
                flag(p.point) = -1;
                continue;
            }
            if (dx < 10 && dx != 0 && dy < 3) {
                p.x += 6;
                before->x -= 6;
            }
        }
        before = &p;
    }

    for (const Placed &p : placed) {
        if (p.dropped)
            continue;
        msk::Mmove(p.x, p.y);
        msk::Mcplot(p.text, static_cast<int>(p.text.size()), 0, "", 0);
    }
}

} // namespace qel
