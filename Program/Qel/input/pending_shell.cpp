// Stand-ins for the position shell's screens until they are built: without a hook the main mask
// and the direct start end the program (state word 0), and the save saves nothing.
#include "Program/Qel/input/pending_shell.h"

#include "incl/commal.h"

namespace msk {

InputShellWords &input_shell_words() {
    static InputShellWords words;
    return words;
}

PendingShell &pending_shell() {
    static PendingShell shell;
    return shell;
}

void Mask() {
    if (pending_shell().mask)
        pending_shell().mask();
    else
        commal.status = 0;
}

void Modifi(plat::Text<16> &name) {
    if (pending_shell().modifi)
        pending_shell().modifi(name);
    else
        commal.status = 0;
}

void Pabspr(int &status) {
    status = 0;
    if (pending_shell().pabspr)
        pending_shell().pabspr(status);
}

} // namespace msk
