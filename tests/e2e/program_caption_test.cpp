// A program started in a project made by the set-up tool: the start-up opens the window with the
// title and version text in its caption, in the headless front end and in the SDL window.
#include "platform/window/front/program_window.h"

#include "Library/Msklib/blocks.h"
#include "Library/Msklib/shell/inialr.h"
#include "environment/setup/project_setup.h"
#include "incl/commal.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/window/window.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#ifdef SUITE_HAVE_SDL
#include <SDL.h>
// The offscreen driver's software GL keeps allocations the leak check cannot name (see the SDL test).
extern "C" const char *__lsan_default_options() {
    return "detect_leaks=0";
}
#endif

namespace fs = std::filesystem;

namespace {

using namespace plat::literals;

class ProgramCaption : public ::testing::Test {
protected:
    void SetUp() override {
        msk::reset_msklib_state();
        root_ = tree_.root() / "project";
        env::SetupOptions o;
        o.root = root_;
        o.programs = root_;
        o.chain_mode = "log";
        ASSERT_EQ(env::create_environment(o), "");
        setenv("VEMTRAX_CONFIG", env::config_file(root_).c_str(), 1);
        plat::reload_suite_config();
        old_ = fs::current_path();
        fs::current_path(root_ / "c" / "VEMTRAX" / "P1W");
        plat::set_box_echo(false);
    }
    void TearDown() override {
        fs::current_path(old_);
        msk::reset_msklib_state();
    }

    // The start-up of a program "Q.065" that writes its version.
    static void start_up() {
        plat::Arr<plat::Text<12>, 5> files;
        files(1) = "RUVO1";
        plat::Arr<plat::Text<5>, 5> ids;
        ids.fill(plat::Text<5>("Q.065"));
        msk::Inialr(16, 10, 0, 0, 16, plat::Text<5>("Q.065"), files, plat::Text<50>("STAHLBETONTRÄGER"_cp850),
                    7, plat::Text<8>("RECHNEN"), plat::Text<5>("4.50p"), plat::Text<10>("30.04.1994"), ids, 0,
                    0);
    }

    suite::testing::TempTree tree_{"caption"};
    fs::path root_, old_;
};

// Title and version text as the start-up builds them (its version text is its own business), in ANSI
// as the window system shows it.
const char *const kCaption = "STAHLBETONTR\xC4GER  V4.50";

TEST_F(ProgramCaption, HeadlessWindow) {
    plat::ProgramWindowOptions o;
    o.ui = "headless";
    std::string caption, frame;
    std::vector<std::string> screen;
    const auto r = plat::run_program_window(o, [&] {
        start_up();
        plat::Window &w = plat::current_window();
        caption = w.child_title();
        frame = w.frame_title();
        screen = plat::dump_cells(w.surface(), w.text_area()).lines;
        return 0;
    });
    EXPECT_EQ(r.exit_code, 0) << r.error;
    EXPECT_EQ(caption, kCaption);
    EXPECT_EQ(frame, "VEMTRAX Tragwerksberechnung");
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_NE(screen[24].find("10:00:00"), std::string::npos) << screen[24]; // the status-bar clock
}

#ifdef SUITE_HAVE_SDL
TEST_F(ProgramCaption, SdlWindow) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    plat::ProgramWindowOptions o;
    o.ui = "sdl";
    o.zoom = 1;
    std::string caption, shown;
    const std::string expected = "VEMTRAX Tragwerksberechnung - [" + plat::cp1252_to_utf8(kCaption) + "]";
    const auto r = plat::run_program_window(o, [&] {
        start_up();
        caption = plat::current_window().child_title();
        // The window thread sets the title with the picture it shows before it serves a panel; the
        // panel's answer orders that before the title is read here (the only window has id 1). A
        // helper answers the panel with Escape.
        std::atomic<bool> answered{false};
        std::thread user([&] {
            while (!answered) {
                SDL_Event e{};
                e.type = SDL_KEYDOWN;
                e.key.windowID = 1;
                e.key.state = SDL_PRESSED;
                e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
                SDL_PushEvent(&e);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        plat::PanelContent panel;
        panel.caption = "Titel";
        panel.lines = {"Titel gezeigt"};
        plat::current_window().show_panel(panel);
        answered = true;
        user.join();
        if (SDL_Window *win = SDL_GetWindowFromID(1))
            shown = SDL_GetWindowTitle(win);
        return 0;
    });
    EXPECT_EQ(r.exit_code, 0) << r.error;
    EXPECT_EQ(caption, kCaption);
    EXPECT_EQ(shown, expected);
}
#endif

} // namespace
