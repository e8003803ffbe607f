// The temporary-save dialog of the position shell and the project-switch lock: while the lock is 0
// the project dialog may switch the project; the position mask clears it while it waits.
#include "fensub.h"
#include "vemres.h"

namespace msk {

void Tmpsfl(int value) {
    if (value == 0 || value == 1)
        window_glue().switch_lock = value;
}

int Tmpsdl() {
    return plat::current_window().show_panel(dialog_panel(window_glue().reslib, 112, 0)) != 0 ? 1 : 0;
}

} // namespace msk
