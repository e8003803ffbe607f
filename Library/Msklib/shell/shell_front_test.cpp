// Tests of the window front end of the shell: the window set-up runs and hands back the screen
// class, and the mask-library steps plugged in are called.
#include "Library/Msklib/shell/shell_front.h"

#include "Library/Msklib/shell/window_fixture.h"

using namespace msk;

namespace {
class ShellFrontTest : public msk::test::WindowTest {};
} // namespace

TEST_F(ShellFrontTest, WindowSetUpGivesTheScreenClass) {
    msk::test::write_file(dir_ / "vemtrax.ini", msk::test::ini_for(0, 640, 350, 640, 350));
    msk::test::write_file(dir_ / "bconf", msk::test::sample_bconf());
    front();
    WindowShellFront w;
    int started = 0, disabled = 0;
    w.mask_start = [&] { ++started; };
    w.disable_item = [&](int item) { disabled += item; };
    EXPECT_EQ(w.window_setup(std::string_view("PROBE  V1.00\0", 13), "Q.065"), vem_mqw.res);
    EXPECT_EQ(vem_mqw.res, 0);
    w.mask_library_start();
    w.empty_mask_screen(); // nothing plugged in: nothing happens
    w.disable_menu_item(111);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(disabled, 111);
}
