// Rules of the web openings mask: each opening keeps at least one beam height from the supports and
// from the other opening of its span, and fits into the web below the top edge. They work on the
// beam model only, so the screen and the tests share them.
#include "Program/Qel/input/openingrules.h"

#include "Program/Qel/input/message.h"
#include "incl/m03.h"
#include "incl/m06.h"
#include "incl/mpull.h"

#include <algorithm>

namespace qel::input {

float smallest_height(int i) {
    float d = m03.d(m03.cs(i));
    if (m03.kind(i) == 1)
        for (int k : {m03.cs_l(i), m03.cs_r(i)})
            if (k >= 1 && k <= 15)
                d = std::min(d, m03.d(k));
    return d;
}

float &opening_value(int i, int j) {
    const int e = j <= 4 ? i : i + 10;
    switch ((j - 1) % 4) {
    case 0:
        return m06.ov1(e);
    case 1:
        return m06.ov4(e);
    case 2:
        return m06.ov2(e);
    default:
        return m06.ov3(e);
    }
}

float opening_default(int i, int j) {
    for (int m = i - 1; m >= 1; --m)
        if (opening_value(m, j) > 0.001f)
            return opening_value(m, j);
    const int other = j <= 4 ? j + 4 : j - 4;
    if (opening_value(i, other) > 0.001f)
        return opening_value(i, other);
    return opening_value(i, j);
}

int opening_refusal(int i, int j, float value) {
    const float d = smallest_height(i);
    switch ((j - 1) % 4) {
    case 0: // distance from the span end
        if (value < -0.001f)
            return 4;
        if (value > 0.001f && value < d)
            return 66;
        if (value > 100.0f * m03.length(i) - d)
            return 74;
        return 0;
    case 1: // distance from the top edge
        return value >= -0.001f && value < d ? 0 : 4;
    case 2: // length
        return value >= -0.001f ? 0 : 4;
    default: { // height, below its own top distance
        const float top = opening_value(i, j - 2);
        return value >= -0.001f && d - top - value > 0.0f ? 0 : 4;
    }
    }
}

OpeningFault opening_check() {
    for (int i = 1; i <= m03.n; ++i) {
        const float a1 = m06.ov1(i), l1 = m06.ov2(i), h1 = m06.ov3(i), t1 = m06.ov4(i);
        const float a2 = m06.ov1(i + 10), l2 = m06.ov2(i + 10), h2 = m06.ov3(i + 10), t2 = m06.ov4(i + 10);
        if (!(a1 > 0.0001f || a2 > 0.0001f))
            continue;
        const float L = 100.0f * m03.length(i), d = smallest_height(i);
        int found = 0;
        if (L - l1 - a1 < d)
            found = 1; // the first opening ends less than one height before the right end
        else if (L - l2 - a2 < d)
            found = 2; // the second ends less than one height after the left end
        // The clear distance between the openings: the first left of the second, or the second left
        // of the first (its right edge at L - a2 before the first's left edge at a1).
        else if (!(L - l2 - l1 - a1 - a2 >= d || L - a2 <= a1))
            found = 3;
        else if (!(a1 + a2 - L >= d || a1 < L - a2))
            found = 3;
        else if (t1 >= d || t2 >= d || h1 >= d || h2 >= d || d - h1 - t1 <= 0.0f || d - h2 - t2 <= 0.0f)
            found = 3;
        if (found != 0)
            return {i, found};
    }
    return {m03.n + 1, 0};
}

void Plsoef(int &i, int &found, int &help) {
    msk::mpull.help_stem = "RUVO1";
    const OpeningFault f = opening_check();
    i = f.span;
    found = f.found;
    help = 0;
    if (found != 0) {
        help = 109;
        show_message(help);
    }
}

void clear_empty_openings() {
    for (int e = 1; e <= 20; ++e)
        if (m06.ov1(e) < 0.01f)
            m06.ov2(e) = m06.ov3(e) = m06.ov4(e) = 0.0f;
}

} // namespace qel::input
