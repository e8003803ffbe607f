// The window steps of the shell behind one small interface, headless unless a window front end is
// installed.
#include "Library/Msklib/shell/shell_front.h"

#include "Library/Msklib/shell/iniqwwin.h"
#include "incl/vem_mqw.h"

namespace msk {

namespace {
ShellFront headless;
ShellFront *installed = nullptr;
} // namespace

int WindowShellFront::window_setup(std::string_view caption, std::string_view program_code) {
    iniqwwin(caption, plat::Text<5>(program_code));
    return vem_mqw.res;
}

ShellFront &shell_front() {
    return installed ? *installed : headless;
}

ShellFront *set_shell_front(ShellFront *front) {
    ShellFront *old = installed;
    installed = front;
    return old;
}

} // namespace msk
