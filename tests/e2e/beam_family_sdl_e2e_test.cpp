// The beam family in the program window: beam A is typed through the input program's masks in an
// SDL window (SDL's offscreen driver), saved, and its calculation started from the batch mask; the
// calculation and the output program follow in turn as processes under the same window setting,
// and the print list of the beam is written. The chaining is logged, so the test starts each
// program itself.
#include "tests/e2e/typed_beam_a.h"

#include "Library/Msklib/blocks.h"
#include "Program/Qel/input/ruvo1.h"
#include "environment/setup/project_setup.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "platform/window/sdl/sdl_front_end.h"
#include "tests/support/support_testing.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The offscreen video driver loads the system's software GL and unloads it at the end; its
// allocations show as leaks of modules that are not ours (the address checks stay on).
extern "C" const char *__lsan_default_options() {
    return "detect_leaks=0";
}

namespace fs = std::filesystem;

namespace {

// One input step: a text typed, or a named key pressed.
struct Step {
    std::string text;
    SDL_Scancode key;
};

// The steps of a headless key script ("text \"…\"", "key NAME [COUNT]"; "dump" lines are the
// headless run's own and left out).
std::vector<Step> window_steps(const std::string &script) {
    std::vector<Step> steps;
    std::istringstream lines(script);
    for (std::string l; std::getline(lines, l);) {
        if (l.rfind("text \"", 0) == 0) {
            // A text event carries at most 31 bytes: longer texts in pieces, whole characters.
            const std::string text = l.substr(6, l.size() - 7);
            for (std::size_t at = 0; at < text.size();) {
                std::size_t end = std::min(text.size(), at + 30);
                while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                    --end;
                steps.push_back({text.substr(at, end - at), {}});
                at = end;
            }
        } else if (l.rfind("key ", 0) == 0) {
            std::istringstream words(l.substr(4));
            std::string name;
            int count = 1;
            words >> name >> count;
            const SDL_Scancode key = name == "Enter"  ? SDL_SCANCODE_RETURN
                                     : name == "PgDn" ? SDL_SCANCODE_PAGEDOWN
                                     : name == "Esc"  ? SDL_SCANCODE_ESCAPE
                                                      : SDL_SCANCODE_UNKNOWN;
            EXPECT_NE(key, SDL_SCANCODE_UNKNOWN) << l;
            steps.insert(steps.end(), std::size_t(count), Step{{}, key});
        } else {
            EXPECT_EQ(l.rfind("dump ", 0), 0u) << "a step the window is not given: " << l;
        }
    }
    return steps;
}

void push(std::uint32_t window, const Step &s) {
    SDL_Event e{};
    if (!s.text.empty()) {
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window;
        std::strncpy(e.text.text, s.text.c_str(), sizeof e.text.text - 1);
    } else {
        e.type = SDL_KEYDOWN;
        e.key.windowID = window;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = s.key;
        e.key.keysym.sym = SDL_GetKeyFromScancode(s.key);
    }
    SDL_PushEvent(&e);
}

// The main mask in the window: around the menu box (items in rows 8 to 11 from column 28, 34 cells
// wide, its frame 4 pixels outside) the rows from the prompt's row down to row 13 show nothing but
// the mask background, no second frame and no empty field square.
TEST(BeamFamilyWindow, MainMaskShowsTheMenuBoxAlone) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    suite::testing::TempTree tree("main_mask_sdl");
    env::SetupOptions o;
    o.root = tree.root() / "umgebung";
    o.programs = PROGRAMS_DIR;
    o.chain_mode = "log";
    ASSERT_EQ(env::create_environment(o), "");
    setenv("VEMTRAX_CONFIG", env::config_file(o.root).c_str(), 1);
    setenv("VEMTRAX_USER", "anna", 1);
    plat::reload_suite_config();
    const fs::path old = fs::current_path();
    fs::current_path(o.root / "c" / "VEMTRAX" / "P1W");
    plat::set_box_echo(false);
    msk::reset_msklib_state();

    std::vector<plat::Rgb> frame;
    int w = 0, h = 0;
    {
        plat::SdlOptions so;
        so.hidden = true;
        so.zoom = 1;
        plat::SdlFrontEnd fe(so);
        std::thread typist;
        const plat::RunResult r = fe.run([&] {
            typist = std::thread([&] {
                if (!fe.window().events().wait_until_idle())
                    return;
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (fe.presented_generation() < fe.window().surface().generation() &&
                       std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                frame = fe.last_frame(w, h);
                push(fe.window_id(), Step{{}, SDL_SCANCODE_ESCAPE});
            });
            try {
                qel::input::Ruvo1({});
            } catch (const plat::ProgramEnd &) {
            }
            return 0;
        });
        typist.join();
        EXPECT_EQ(r.error, "");
    }
    fs::current_path(old);
    unsetenv("VEMTRAX_USER");
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 350);
    auto at = [&](int x, int y) { return frame[static_cast<std::size_t>(y) * w + x]; };
    const plat::Rgb background = at(600, 150);
    const int box_x1 = 27 * 8 - 4, box_x2 = 61 * 8 + 7 + 4, box_y1 = 7 * 14 - 4, box_y2 = 11 * 14 - 1 + 4;
    int other = 0;
    for (int y = 6 * 14; y < 13 * 14; ++y)
        for (int x = 25 * 8; x < 63 * 8; ++x)
            if (!(x >= box_x1 && x <= box_x2 && y >= box_y1 && y <= box_y2) && !(at(x, y) == background))
                ++other;
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(at(box_x1, box_y1 + 10) == background) << "the menu box's own frame";
}

TEST(BeamFamilyWindow, BeamTypedInTheWindowThenCalculationAndOutputInTurn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    suite::testing::TempTree tree("beam_family_sdl");
    env::SetupOptions o;
    o.root = tree.root() / "umgebung";
    o.programs = PROGRAMS_DIR;
    o.chain_mode = "log";
    ASSERT_EQ(env::create_environment(o), "");
    const fs::path work = o.root / "c" / "VEMTRAX" / "P1W", project = o.root / "c" / "VEMTRAX" / "W1" / "D1";

    setenv("VEMTRAX_CONFIG", env::config_file(o.root).c_str(), 1);
    setenv("VEMTRAX_USER", "anna", 1);
    plat::reload_suite_config();
    const fs::path old = fs::current_path();
    fs::current_path(work);
    plat::set_box_echo(false);
    msk::reset_msklib_state();

    // Beam A through the masks, saved; then the batch mask: menu item 3, the position, output as a
    // batch run, the start button. Each step is typed when the program waits for input.
    const std::vector<Step> steps =
        window_steps(e2e::typed_beam_a_script() + "text \"3\"\nkey Enter\ntext \"TRAEGER_A\"\nkey Enter\n"
                                                  "text \"1\"\nkey Enter\nkey PgDn\n");
    std::optional<plat::ProgramEnd> end;
    {
        plat::SdlOptions so;
        so.hidden = true;
        so.zoom = 1;
        plat::SdlFrontEnd fe(so);
        std::thread typist;
        const plat::RunResult r = fe.run([&] {
            typist = std::thread([&] {
                for (const Step &s : steps) {
                    if (!fe.window().events().wait_until_idle())
                        return;
                    push(fe.window_id(), s);
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            });
            try {
                qel::input::Ruvo1({});
            } catch (const plat::ProgramEnd &e) {
                end.emplace(e);
            }
            return 0;
        });
        typist.join();
        EXPECT_EQ(r.error, "");
    }
    fs::current_path(old);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(plat::finish_program(*end), 0);
    unsetenv("VEMTRAX_USER");

    // The chain the input program started, each program in the window setting.
    const std::vector<std::string> window = {"VEMTRAX_UI=sdl", "SDL_VIDEODRIVER=offscreen"};
    for (const char *program : {"ruvo4", "ruvoa"})
        ASSERT_EQ(suite::testing::run_program(fs::path(PROGRAMS_DIR) / program, env::config_file(o.root),
                                              work, window, tree.root() / "stderr.txt"),
                  0)
            << program << "\n"
            << suite::testing::slurp(o.root / "run.log");
    const std::string chain = suite::testing::slurp(o.root / "chain.log");
    const auto ruvo4 = chain.find("RUN RUVO4"), ruvoa = chain.find("RUN RUVOA"),
               stapel = chain.find("RUN STAPEL");
    ASSERT_NE(ruvo4, std::string::npos) << chain;
    ASSERT_NE(ruvoa, std::string::npos) << chain;
    ASSERT_NE(stapel, std::string::npos) << chain;
    EXPECT_LT(ruvo4, ruvoa);
    EXPECT_LT(ruvoa, stapel);

    const std::string list = plat::cp850_to_utf8(suite::testing::slurp(project / "dat0001.003"));
    EXPECT_NE(list.find("Auflagerkräfte und Stützmomente"), std::string::npos) << list;
    EXPECT_NE(list.find("Voute   3   1.500"), std::string::npos) << "the haunches as typed\n" << list;
    EXPECT_NE(list.find("  1    200.0   20.0   40.0   20.0"), std::string::npos) << "the opening as typed\n"
                                                                                 << list;
    EXPECT_NE(list.find("Biegebemessung"), std::string::npos) << list;
    EXPECT_NE(list.rfind("\\   2   0"), std::string::npos) << "the print list is closed";
    EXPECT_FALSE(fs::exists(project / ".locks" / "pos0001.lck"));

    // The saved output options: the new input found none and kept the defaults, the output mask
    // wrote all four records, and no program of the run met a cut options file.
    const std::string lines =
        suite::testing::slurp(o.root / "run.log") + suite::testing::slurp(tree.root() / "stderr.txt");
    EXPECT_EQ(lines.find("RUVAUS.DFT VOR ENDE"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("LESE/SCHREIBFEHLER"), std::string::npos) << lines;
    const std::string options = suite::testing::slurp(work / "RUVAUS.DFT");
    EXPECT_EQ(std::count(options.begin(), options.end(), '\n'), 4) << options;
}

} // namespace
