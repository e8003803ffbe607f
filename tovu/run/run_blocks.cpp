// The state of the stage loop that lasts from one stage to the next.
#include "tovu/run/run.h"

namespace tovu {

StageRun stage_run;

void reset_run_blocks() {
    stage_run = StageRun{};
}

} // namespace tovu
