// The blocks of the output program and their one reset.
#include "Program/Qel/output/results.h"
#include "Program/Qel/output/ruvcom.h"

#include "incl/m02.h"
#include "incl/m05.h"

namespace qel {

Ruvcom ruvcom;

void unpack_load_count() {
    if (m05.count >= 100) {
        ruvcom.selfweight_held = m05.count / 100;
        m05.count %= 100;
    }
}

void pack_load_count() {
    if (m02.selfweight > 0 && m05.count < 100)
        m05.count += 100 * ruvcom.selfweight_held;
}

void reset_output_blocks() {
    ruvcom = Ruvcom{};
    reset_run_results();
}

} // namespace qel
