// The system sketch of the beam: one point per support along the beam, one member per span, the
// support symbols (clamps, fixed and movable bearings, columns as spring lines) and the span chain.
#include "Program/Qel/Qel0123/m04gra.h"

#include "Library/Msklib/metafile/metafile.h"
#include "incl/commal.h"
#include "incl/m03.h"
#include "incl/m04.h"

#include <algorithm>
#include <array>
#include <numbers>

namespace qel {

void Wstrwr(plat::Text<10> &text, int &count) {
    count = 0;
    for (int a = 1; a <= 7; ++a) {
        if (text.view()[static_cast<std::size_t>(a - 1)] == ' ')
            continue;
        // The copy is needed because the view points into text itself, which the assignment
        // overwrites. For "  12.50" a stops at 3, so the five characters from there through
        // position 7 move to the front and count is 5.
        const std::string moved(
            text.view().substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(8 - a)));
        text = moved;
        count = 8 - a;
        return;
    }
}

SystemSketch system_sketch(bool column_heights) {
    SystemSketch s;
    // The tables have room for 10 spans and 11 nodes; the loops below run only up to these clamped
    // counts.
    s.n = std::clamp(m03.n, 0, 10);
    s.ns = std::min(s.n + 1, 11);
    auto P = [&](int i, int c) -> float & { return s.points[static_cast<std::size_t>((i - 1) * 2 + c - 1)]; };
    auto M = [&](int i, int c) -> float & {
        return s.members[static_cast<std::size_t>((i - 1) * 6 + c - 1)];
    };
    auto S = [&](int i, int c) -> float & {
        return s.supports[static_cast<std::size_t>((i - 1) * 6 + c - 1)];
    };

    for (int i = 1; i <= s.n; ++i) {
        P(i + 1, 1) = P(i, 1) + m03.length(i);
        M(i, 1) = static_cast<float>(i);
        M(i, 2) = static_cast<float>(i + 1);
    }
    s.length = P(s.ns, 1);

    // Looked up over the whole beam before the loop, so a clamp at the far right still keeps an
    // earlier hinged support from taking the fixed bearing.
    bool fixed_placed = false;
    for (int t = 1; t <= s.ns; ++t)
        fixed_placed = fixed_placed || m04.type(t) == 3;
    // The marker 0.01 must stay nonzero, because M04gra compares the entry with 0 to find a column
    // below.
    auto column = [&](float height, int fix) {
        const float h = column_heights ? height : 0.01f;
        return fix == 0 ? -h : h;
    };
    int &k = s.k;
    for (int t = 1; t <= s.ns; ++t) {
        const int type = m04.type(t);
        if (type == 2)
            continue;
        // k counts only supports that get a symbol, so the letters have no gaps: behind a left
        // cantilever node 2 has k = 1 and code 65, an A.
        ++k;
        S(k, 1) = static_cast<float>(t);
        S(k, 2) = static_cast<float>(64 + k);
        const int c = m04.col_code(t);
        if (c != 0) {
            if (c == 1 || c == 3)
                S(k, 5) = column(m04.below_h(t), m04.below_fix(t));
            if (c == 2 || c == 3)
                S(k, 4) = column(m04.above_h(t), m04.above_fix(t));
            // Leaves the symbol code at 0 and fixed_placed as it was, so a later support without a
            // column can still take the fixed bearing.
            continue;
        }
        if (type == 3) {
            S(k, 3) = 3.0f;
            if (t == s.ns)
                S(k, 6) = std::numbers::pi_v<float>;
        } else {
            S(k, 3) = type == 0 ? 1.0f : -1.0f;
            if (!fixed_placed) {
                S(k, 3) *= 2.0f;
                fixed_placed = true;
            }
        }
    }
    return s;
}

void M04gra(const plat::Text<80> &name, int &name_length, float &top_margin) {
    msk::Metini(msk::commal.kanmet, name.view(), name_length, 2.0f, 2.0f, 1.0f, top_margin);
    const SystemSketch s = system_sketch(false);
    bool column_below = false;
    // Offset 4 within the six values is S(j, 5), the column below.
    for (int j = 1; j <= s.k; ++j)
        column_below = column_below || s.supports[static_cast<std::size_t>((j - 1) * 6 + 4)] != 0;
    const float X = s.length;
    msk::Mwscal(-X / 30.0f, X + X / 30.0f, -27.0f, 16.0f, 0.0f, 9999.0f, 0.0f, 9999.0f, 1);
    msk::Mssyst(s.points, s.ns, s.members, s.n, s.supports, s.k, 1, 1, 0);
    msk::Mwmasl(s.points, s.ns, 0, column_below ? -19.0f : -15.0f, -7.5f, 1);
    msk::Metend();
}

} // namespace qel
