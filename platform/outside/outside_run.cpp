// The one run state of the outside stand-ins and its reset.
#include "platform/outside/outside_run.h"

namespace plat {

OutsideRun outside_run;

void reset_outside_run() {
    outside_run = {};
}

} // namespace plat
