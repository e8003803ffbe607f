// Dimension chains in the German manner: a dimension line with tick marks and small circles at the
// ends of every segment, the length written centred over each segment, and an overall dimension
// with its extension lines at some distance.
#include "Library/Msklib/metafile/metafile.h"

#include "incl/metcom.h"
#include "platform/runtime/format.h"
#include "platform/runtime/format_number.h"

#include <cmath>
#include <numbers>

namespace msk {

namespace {

// Draws a row of lengths in a frame where the chain lies level: the start point is turned back by
// the angle and the rotation turned forward, so horizontal moves land along the chain. Mmasli runs
// one loop for up to two passes, first the overall line at the offset, then the chain, taking its
// figures from dimension_text and its segment ends from tick. The rotation in metcom is shared, so
// it is put back at the end.
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

void tick(float x, float h) {
    Mmove(x, h - 1.5f);
    Miplot(0, 3);
    Mcirc(60, x, h, 0.4f, 0.4f, 0, kTwoPi, 0);
}

// The text of a length in its mode: the shown characters and, in mode 1, the raised third decimal
// (blank when there is none).
void dimension_text(float value, int mode, std::string &shown, char &raised) {
    std::string s;
    // Each mode fills 20 columns, so the point stands at 19 in mode 2 and at 17 otherwise; the
    // zero added in mode 0 keeps that place.
    if (mode == 2)
        s = plat::fmt_f(value, 20, 1, true);
    else if (mode == 0)
        s = plat::fmt_f(value, 19, 2, true) + "0";
    else
        s = plat::fmt_f(value, 20, 3, true);
    auto at = [&](int pos) { return s[static_cast<std::size_t>(pos - 1)]; }; // 1-based
    int last = 19;
    if (mode == 3) {
        if (at(19) == '0')
            last = at(18) == '0' ? 16 : 18;
    } else if (mode == 2) {
        last = at(20) == '0' ? 18 : 20;
    }
    int first = static_cast<int>(s.find_first_not_of(' ')) + 1;
    if (first < 1)
        first = 21;
    if (mode == 0 || mode == 1) {
        double back = 0;
        if (plat::fmt_num::parse_real(s, 0, false, back) && back < 0.1)
            first += 2;
    }
    if (mode != 3) {
        const int p = mode == 2 ? 19 : 17;
        // A length under one loses zero and point: 0.24 in mode 0 starts at column 18 and shows
        // 24; 0.365 in mode 1 shows 36 with a raised 5.
        if (first == p || (first == p - 1 && at(p - 1) == '0'))
            first = p + 1;
    }
    shown = first <= last
                ? s.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1))
                : std::string();
    raised = mode == 1 && at(20) != '0' ? at(20) : ' ';
}

} // namespace

void Mmasli(std::span<const float> lengths, int n, float x, float y, float angle, float factor,
            int text_switch, int mode, float offset) {
    float total = 0;
    for (int i = 0; i < n && i < static_cast<int>(lengths.size()); ++i)
        total += lengths[static_cast<std::size_t>(i)];
    if (!(total > 0))
        return;
    Mstift(1);
    Mltype(1);
    // Mcsize adds the rotation in force to the angle, so it has to run before the rotation is
    // raised, or the angle would count twice.
    Mcsize(1, 1, angle);
    const float saved = metcom.rotation;
    metcom.rotation = saved + angle;
    float x0, y0;
    Mtrwin(x, y, x0, y0, angle);

    const bool overall = offset != 0 && n > 1;
    if (overall) {
        // One path down to the chain, across with the pen up and back again gives both extension
        // lines.
        Mmove(x0, y0 + offset);
        Miplot(0, -offset);
        Mimove(total, 0);
        Miplot(0, offset);
    }
    for (int pass = overall ? 1 : 2; pass <= 2; ++pass) {
        const float h = pass == 1 ? y0 + offset : y0;
        Mmove(x0 - 1.5f, h);
        Miplot(total + 3, 0);
        tick(x0, h);
        float pos = x0;
        const int segments = pass == 1 ? 1 : n;
        for (int i = 0; i < segments && (pass == 1 || i < static_cast<int>(lengths.size())); ++i) {
            const float len = pass == 1 ? total : lengths[static_cast<std::size_t>(i)];
            if (text_switch != 0) {
                std::string shown;
                char raised = ' ';
                dimension_text(factor * len, mode, shown, raised);
                const int chars = static_cast<int>(shown.size());
                // Characters count as 2.54 wide: four of them begin 5.08 left of the middle, the
                // raised digit left out.
                const float tx = pos + len / 2 - chars * 2.54f / 2;
                if (chars > 0) {
                    Mmove(tx, h + 2);
                    Mcplot(shown, chars, 0, "", 0);
                }
                if (raised != ' ') {
                    Mmove(tx + 2.54f * chars, h + 3.27f);
                    Mcplot(std::string(1, raised), 1, 0, "", 0);
                }
            }
            pos += len;
            tick(pos, h);
        }
    }
    metcom.rotation = saved;
}

} // namespace msk
