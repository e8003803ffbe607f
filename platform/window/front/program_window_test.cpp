/*
 * Passes small main routines to run_program_window and checks the result that comes back. The
 * options are filled in by hand, so the VEMTRAX variables of the environment play no part. The
 * cases cover a run that gets no input, setups that fail before main starts, a script that reaches
 * the program through its frame procedure and event queue, and the libraries mapped into the
 * process after a headless run.
 */
#include "platform/window/front/program_window.h"

#include "platform/window/window.h"

#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramWindow, HeadlessRunWithoutInputEndsWithAnError) {
    plat::ProgramWindowOptions o;
    o.ui = "headless";
    const auto r = plat::run_program_window(o, [] {
        // With no steps to play, the front end ends the input, and this wait then throws instead
        // of blocking the test for ever.
        plat::current_window().events().pop(); // waits for a key that never comes
        return 0;
    });
    EXPECT_TRUE(r.script_exhausted);
    EXPECT_EQ(r.exit_code, 1);
}

TEST(ProgramWindow, UnknownFrontEndAndMissingScriptAreErrors) {
    plat::ProgramWindowOptions o;
    o.ui = "curses";
    auto r = plat::run_program_window(o, [] { return 0; });
    EXPECT_NE(r.error.find("VEMTRAX_UI=curses"), std::string::npos);
    o.ui = "headless";
    o.script = "/nonexistent/script.txt";
    r = plat::run_program_window(o, [] { return 0; });
    EXPECT_NE(r.error.find("/nonexistent/script.txt"), std::string::npos);
}

TEST(ProgramWindow, ScriptTextDrivesAHeadlessRun) {
    plat::ProgramWindowOptions o;
    // The front end is left open here: the script text alone makes the choice headless, also on a
    // machine with a display.
    o.script_text = "close\n";
    int origin = 0;
    const auto r = plat::run_program_window(o, [&] {
        plat::Window &w = plat::current_window();
        // No race with the close step: it is sent only once the worker waits in the pop below, and
        // by then the procedure is set.
        w.set_frame_proc([&w](const plat::WinMsg &m) -> long {
            plat::WindowEvent e;
            e.origin = static_cast<int>(m.wparam);
            w.events().push(e);
            return 0;
        });
        origin = w.events().pop()->origin;
        return 5;
    });
    EXPECT_EQ(r.exit_code, 5);
    // The value the close step sends as wparam; the procedure above copied it into origin.
    EXPECT_EQ(origin, 61536);
}

} // namespace

// A headless run (a batch, a test) never loads the window library: the SDL front end opens it only
// when it makes a window.
TEST(ProgramWindow, AHeadlessRunLeavesTheWindowLibraryUnloaded) {
    plat::ProgramWindowOptions o;
    o.ui = "headless";
    o.script_text = "close\n";
    const auto r = plat::run_program_window(o, [] { return 0; });
    EXPECT_EQ(r.exit_code, 0) << r.error;
    // The map lists the files loaded by the whole process, so a test in the same program that
    // opened a window earlier would make this one fail.
    EXPECT_EQ(suite::testing::slurp("/proc/self/maps").find("libSDL2"), std::string::npos);
}
