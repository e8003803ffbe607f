// The window steps of the shell behind one small interface, headless unless a window front end is
// installed.
#include "Library/Msklib/shell/shell_front.h"

namespace msk {

namespace {
ShellFront headless;
ShellFront *installed = nullptr;
} // namespace

ShellFront &shell_front() {
    return installed ? *installed : headless;
}

ShellFront *set_shell_front(ShellFront *front) {
    ShellFront *old = installed;
    installed = front;
    return old;
}

} // namespace msk
