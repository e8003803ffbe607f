// The system picture: one node per support, one member per span; the first hinged or elastically
// fixed support takes the fixed bearing unless a full fixity holds the beam.
#include "Program/Qel/output/pictures/a04gra.h"

#include "Library/Msklib/metafile/metafile.h"
#include "incl/commal.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/metcom.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace qel {

using namespace plat::literals;

void A04gra(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin, float &left_margin,
            float &right_margin, int &title) {
    auto &mc = msk::metcom;
    msk::Metini(msk::commal.kanal, name.view(), length, left_margin, right_margin, bottom_margin, top_margin);

    constexpr int kRoom = 11;
    std::array<float, 2 * kRoom> points{};
    std::array<float, 6 * kRoom> members{};
    std::array<float, 6 * kRoom> supports{};
    const int n = std::clamp(m03.n, 0, kRoom - 1);
    const int ns = n + 1;
    auto P = [&](int i, int c) -> float & { return points[static_cast<std::size_t>((i - 1) * 2 + c - 1)]; };
    auto M = [&](int i, int c) -> float & { return members[static_cast<std::size_t>((i - 1) * 6 + c - 1)]; };
    auto S = [&](int i, int c) -> float & { return supports[static_cast<std::size_t>((i - 1) * 6 + c - 1)]; };
    for (int i = 1; i <= n; ++i) {
        P(i + 1, 1) = P(i, 1) + m03.length(i);
        M(i, 1) = static_cast<float>(i);
        M(i, 2) = static_cast<float>(i + 1);
    }
    const float X = P(ns, 1);

    bool fixed_placed = false;
    for (int t = 1; t <= ns; ++t)
        fixed_placed = fixed_placed || m04.type(t) == 3;
    float ylow = -0.1f, yhigh = 0.1f;
    int k = 0;
    for (int t = 1; t <= ns; ++t) {
        const int type = m04.type(t);
        if (type == 2)
            continue;
        ++k;
        S(k, 1) = static_cast<float>(t);
        S(k, 2) = static_cast<float>(64 + k);
        const int c = m04.col_code(t);
        if (c != 0) {
            if (c == 1 || c == 3) {
                S(k, 5) = m04.below_fix(t) == 0 ? -m04.below_h(t) : m04.below_h(t);
                ylow = std::min(ylow, -m04.below_h(t));
            }
            if (c == 2 || c == 3) {
                S(k, 4) = m04.above_fix(t) == 0 ? -m04.above_h(t) : m04.above_h(t);
                yhigh = std::max(yhigh, m04.above_h(t));
            }
            continue;
        }
        if (type == 3) {
            S(k, 3) = 3;
            if (t == ns)
                S(k, 6) = std::numbers::pi_v<float>;
        } else {
            S(k, 3) = type == 0 ? 1.0f : -1.0f;
            if (!fixed_placed) {
                S(k, 3) *= 2;
                fixed_placed = true;
            }
        }
    }

    msk::Mwscal(0, X, ylow, yhigh, mc.xmin + 22.74f, mc.xmax - 8.5f, mc.ymin + 22.5f, mc.ymax - 5, 1);
    mc.scale_y = std::min(mc.scale_y, mc.scale_x);
    if (title > 0) {
        msk::Mltype(1);
        msk::Mstift(2);
        msk::Mcsize(1.2f, 1.2f, 0);
        msk::Mmove(mc.xmin, mc.ymax - 5);
        msk::Mcplot("System", 6, 0, "", 0);
        msk::Mstift(1);
    }
    msk::Mssyst(points, ns, members, n, supports, k, 1, 1, 0);

    // The rows under the beam start below its lowest column.
    const float bottom = ylow > -0.11f ? 0 : ylow;
    float bx, beam_y, lx, low_y;
    msk::Mwtran(0, 0, bx, beam_y);
    msk::Mwtran(0, bottom, lx, low_y);
    const float yb = std::max(10.0f, beam_y - low_y);

    float widths = 0;
    for (int t = 1; t <= ns; ++t)
        widths += m04.width(t);
    if (widths > 0) {
        msk::Mcsize(1, 1, 0);
        msk::Mmove(mc.xmin, beam_y - yb - 5);
        msk::Mcplot("Auflager-", 9, 0, "", 0);
        msk::Mmove(mc.xmin, beam_y - yb - 10);
        msk::Mcplot("länge [m]"_cp850, 9, 0, "", 0);
        for (int t = 1; t <= ns; ++t) {
            if (m04.width(t) <= 0 || m04.type(t) == 2)
                continue;
            float sx, sy;
            msk::Mwtran(P(t, 1), 0, sx, sy);
            const float w = m04.width(t) / 100;
            // Between the two caption lines, so that the first value keeps clear of them.
            msk::Mmove(sx - 2.54f, beam_y - yb - 7.5f);
            const std::string shown = plat::fmt_f(w, 4, 2, true);
            msk::Mcplot(shown, 4, 0, "", 0);
            if (w < 1 && shown.front() != '0') { // a leading zero where the format leaves it out
                msk::Mmove(sx - 2.54f, beam_y - yb - 7.5f);
                msk::Mcplot("0", 1, 0, "", 0);
            }
        }
    }
    msk::Mwmasl(points, ns, 0, -yb - 15, n > 1 ? -7.0f : 0.0f, 1);

    // Column heights beside the columns: left of the first support's, right of the others.
    for (int j = 1; j <= k; ++j) {
        const float x = P(static_cast<int>(S(j, 1)), 1);
        for (const float up : {std::fabs(S(j, 4)), -std::fabs(S(j, 5))}) {
            if (std::fabs(up) <= 0.1f)
                continue;
            const std::array<float, 4> column{x, 0, x, up};
            msk::Mwmasl(column, 2, 1, j == 1 ? -9.0f : 9.0f, 0, 1);
        }
    }
    msk::Metend();
}

} // namespace qel
