// What the result pictures share.
#include "Program/Qel/output/pictures/resultpic.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/output/pictures/msskfu.h"
#include "Program/Qel/output/pictures/msstxt.h"
#include "incl/commal.h"
#include "incl/m07.h"

namespace qel {

void open_result_picture(const plat::Text<80> &name, int length, float top, float bottom) {
    // The bottom margin goes in before the top one, the reverse of this function's own parameters.
    msk::Metini(msk::commal.kanal, name.view(), length, 1.0f, 1.0f, bottom, top);
}

const RunResults *sound_results() {
    // A failed load sets loaded too, so a missing file is tried once and then gives nullptr.
    if (!run_results().loaded)
        load_run_results();
    // a whole file the engine did not finish in this run holds an earlier run's results
    return run_results().sound() && !run_marker_left() ? &run_results() : nullptr;
}

bool value_labels() {
    const int s = m07.graph_sel(12);
    return s == 1 || s == 4;
}

void envelope_passes(std::span<const float> X, std::span<float> minimum, std::span<int> min_flags,
                     std::span<float> maximum, std::span<int> max_flags, int n, std::string_view title,
                     std::string_view caption, float upper, float lower) {
    struct Pass {
        bool minimum;
        int mode;
        int kind; // 0 setup, 1 curve only
    };
    // The setup pass must stay first: the later passes and all labels use its scale and frame.
    constexpr Pass passes[] = {{true, -3, 0}, {false, -3, 1}, {true, 2, 1}, {false, 1, 1}};
    const bool labels = value_labels();
    for (const Pass &p : passes) {
        std::span<float> y = p.minimum ? minimum : maximum;
        // Both passes of a curve share its flags: a label Msstxt drops in the dashed pass becomes
        // -1 and is skipped in the solid one.
        std::span<int> flags = p.minimum ? min_flags : max_flags;
        int mode = p.mode;
        Msskfu(X, y, n, title, static_cast<int>(title.size()), caption, static_cast<int>(caption.size()),
               upper, lower, mode, p.kind, 0, 1, 0, 0);
        // Flip is 1 to match the curves; with 0 a label would land across the axis from its value.
        if (labels)
            Msstxt(X, y, n, flags, "(F14.2)", 7, 1);
    }
}

} // namespace qel
