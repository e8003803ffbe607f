// Dimension checks of a cross-section: a web, flanges and a height that leave room for the
// reinforcement, flanges wider than the web, and between two flanges a web of its own.
#include "Program/Qel/input/plquer.h"

#include "Program/Qel/input/message.h"
#include "incl/m02.h"
#include "incl/m03.h"

namespace qel::input {

SectionFault plquer_check(int k, int i) {
    const int t = m03.type(k);
    const bool top = t == 3 || t == 5 || t == 6;
    const bool bottom = t == 4 || t == 5 || t == 6;
    const float b0 = m03.b0(k), d = m03.d(k);
    if (b0 < 3.0f)
        return {61, 5};
    if (m02.design == 1 && (d - m03.edge_bot(k) < 4.0f || d - m03.edge_top(k) < 4.0f ||
                            d - m03.edge_bot(k) - m03.edge_top(k) < 2.5f))
        return {-128, 6};
    if (top && (m03.t_top(k) < 3.0f || d <= m03.t_top(k)))
        return {61, 7};
    if (bottom && (m03.t_bot(k) < 3.0f || d <= m03.t_bot(k)))
        return {61, 8};
    // An effective-width cross-section has the widths of the span, the others their given widths.
    const bool effective = m03.proj1(k) >= 0.001f || m03.proj2(k) >= 0.001f;
    if (bottom && (effective ? m03.bm_bot(i) : m03.b_bot(k)) <= b0)
        return {61, 12};
    if (top && (effective ? m03.bm_top(i) : m03.b_top(k)) <= b0)
        return {61, 11};
    if (t == 5 && d - m03.t_bot(k) - m03.t_top(k) <= 2.0f)
        return {61, 6};
    return {};
}

void Plquer(int &k, int &E, int &i, int &row, int &field) {
    const SectionFault f = plquer_check(k, i);
    if (f.help == 0)
        return;
    show_message(f.help);
    E = 0;
    row = i;
    field = f.field;
}

} // namespace qel::input
