// The save of the input. Loads from self-weight are built from the geometry of the moment they are
// saved: loads built before the spans or cross-sections changed, or kept after the self-weight was
// switched off, would reach the calculation as a wrong load.
#include "Program/Qel/input/savecheck.h"

#include "Program/Qel/Qel0123/bereig.h"
#include "Program/Qel/Qel0123/wrdat.h"
#include "Program/Qel/input/m06mzu.h"
#include "Program/Qel/input/openingrules.h"
#include "Program/Qel/input/spanops.h"
#include "Program/Qel/input/supportrules.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"
#include "incl/m07.h"

namespace qel::input {

void prepare_for_save() {
    tidy_spans();
    // Columns, springs and fixities a support's type and column code leave without meaning (a new
    // input may inherit some from the input before it) are not saved.
    for (int k = 1; k <= m04.ns && k <= kMaxSupports; ++k)
        tidy_support(k);
    rebuild_selfweight();
    m02.dflt_marker = 1;
}

int save_refusal() {
    if (const SpanFault f = check_spans(); f.help != 0)
        return f.help;
    // The supports as leaving their mask forward checks them (a span narrower than its supports,
    // an elastic fixity without spring, a support without width for the design).
    if (const SupportFault f = check_supports(2, 0); f.message != 0)
        return f.message;
    if (m02.selfweight > 0 && !selfweight_fits())
        return 126;
    // Web openings that no longer fit (a span shortened or a section made shallower since).
    if (m02.openings == 1 && opening_check().found != 0)
        return 109;
    int message = 0;
    M06mzu(message);
    if (m06.redis_pct > 0 && message != 0)
        return message;
    // At least one output selection, and not both text and graphics switched off.
    bool any = false;
    const int last_text = m02.design == 1 ? 11 : 6;
    for (int j = 1; j <= last_text; ++j)
        any = any || m07.text_sel(j) == 1 || m07.text_sel(j) == 4;
    for (int k = 1; k <= 12; ++k)
        any = any || m07.graph_sel(k) == 1 || m07.graph_sel(k) == 4;
    if (!any || (m07.text_mode == 2 && m07.graph_mode == 2))
        return 100;
    return 0;
}

void write_prepared_copy(int &status) {
    const auto keep02 = m02;
    const auto keep03 = m03;
    const auto keep04 = m04;
    const auto keep05 = m05;
    prepare_for_save();
    int channel = 0;
    status = 0;
    Wrdat(channel, status);
    m02 = keep02;
    m03 = keep03;
    m04 = keep04;
    m05 = keep05;
}

} // namespace qel::input
