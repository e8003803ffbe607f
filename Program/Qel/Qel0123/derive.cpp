// Derived input values for the calculation and the listing: effective flange widths missing in the
// span lines and the loads from self-weight, both by the routines the masks use.
#include "Program/Qel/Qel0123/derive.h"

#include "Program/Qel/Qel0123/bereig.h"
#include "Program/Qel/Qel0123/bmbere.h"
#include "Program/Qel/Qel0123/qnrakt.h"
#include "incl/m02.h"
#include "incl/m03.h"

namespace qel {

namespace {

// True when span i has the effective width its section's flanges need.
bool has_needed_widths(int i) {
    const int type = m03.type(m03.cs(i));
    const bool top = type == 3 || type == 5 || type == 6, bottom = type >= 4 && type <= 6;
    return (!top || m03.bm_top(i) > 0.01f) && (!bottom || m03.bm_bot(i) > 0.01f);
}

} // namespace

void build_missing_widths() {
    for (int i = 1; i <= m03.n; ++i) {
        const int k = m03.cs(i);
        if (written_per_span(k) && !has_needed_widths(i)) {
            int span = i;
            Bmbere(span);
        }
        // A section given by its flange projections has no given widths (as Bmbere leaves it), so
        // the echo computes it with the span's widths, as the calculation does.
        if (is_effective_width_section(k))
            m03.b_top(k) = m03.b_bot(k) = 0.0f;
    }
}

bool derive_input_values() {
    build_missing_widths();
    if (m02.selfweight > 0 && !selfweight_fits())
        return false;
    rebuild_selfweight();
    return true;
}

} // namespace qel
