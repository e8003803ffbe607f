// The system picture: the sketch of the input program with the true column heights, the support
// widths under it, the chain of the spans and the column heights beside the columns.
#include "Program/Qel/output/pictures/a04gra.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/Qel0123/m04gra.h"
#include "incl/commal.h"
#include "incl/m04.h"
#include "incl/metcom.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace qel {

using namespace plat::literals;

void A04gra(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin,
            float &left_margin, float &right_margin, int &title) {
    auto &mc = msk::metcom;
    msk::Metini(msk::commal.kanal, name.view(), length, left_margin, right_margin, bottom_margin, top_margin);

    const SystemSketch sketch = system_sketch(true);
    const int n = sketch.n, ns = sketch.ns, k = sketch.k;
    const float X = sketch.length;
    auto node_x = [&](int i) { return sketch.points[static_cast<std::size_t>((i - 1) * 2)]; };
    auto S = [&](int j, int c) { return sketch.supports[static_cast<std::size_t>((j - 1) * 6 + c - 1)]; };
    float ylow = -0.1f, yhigh = 0.1f;
    for (int j = 1; j <= k; ++j) {
        yhigh = std::max(yhigh, std::fabs(S(j, 4)));
        ylow = std::min(ylow, -std::fabs(S(j, 5)));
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
    msk::Mssyst(sketch.points, ns, sketch.members, n, sketch.supports, k, 1, 1, 0);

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
            msk::Mwtran(node_x(t), 0, sx, sy);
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
    msk::Mwmasl(sketch.points, ns, 0, -yb - 15, n > 1 ? -7.0f : 0.0f, 1);

    // Column heights beside the columns: left of the first support's, right of the others.
    for (int j = 1; j <= k; ++j) {
        const float x = node_x(static_cast<int>(S(j, 1)));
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
