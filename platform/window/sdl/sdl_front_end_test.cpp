/*
 * Exercises the SDL front end from pushed event to program input, and from drawing call to shown
 * pixel, under SDL's offscreen driver. Each test passes a program body to SdlFrontEnd::run, which
 * executes it on the worker while the test's own thread serves the window. The body draws on the
 * surface, or waits in msk::Ereiwa for what the window thread has turned into messages. It leaves
 * its findings in captured locals, which the test reads once run has returned. The fixture must
 * come first, because its ini file and resets decide the surface size and clear state shared by
 * the whole process.
 */
#include "platform/window/sdl/sdl_front_end.h"

#include "Library/Msklib/shell/fensub.h"
#include "Library/Msklib/shell/iniqwwin.h"
#include "Library/Msklib/shell/profile.h"
#include "incl/vem_mqw.h"
#include "platform/runtime/message.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

struct Ev {
    int key1, key2, code;
    friend bool operator==(const Ev &, const Ev &) = default;
};

std::ostream &operator<<(std::ostream &o, const Ev &e) {
    return o << "(" << e.key1 << ", " << e.key2 << ", " << e.code << ")";
}

// SDL reports a key press and the character it types as two events, so text is given only for keys
// that type something. The events may be locals because SDL_PushEvent copies them into the queue.
void push_key(std::uint32_t window, SDL_Scancode scan, SDL_Keycode sym, Uint16 mod,
              const char *text = nullptr) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = scan;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    if (text) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        t.text.windowID = window;
        // The zeroed event and the spared last byte keep the text terminated even if it is cut.
        std::strncpy(t.text.text, text, sizeof t.text.text - 1);
        SDL_PushEvent(&t);
    }
}

class SdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before a front end starts SDL video, which chooses its driver then.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        dir_ = std::filesystem::temp_directory_path() / ("sdl_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        msk::set_profile_folder(dir_);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the program reads it.
        std::ofstream(dir_ / "vemtrax.ini", std::ios::binary)
            << "[Graphic]\r\nRes=0\r\nxpixels=640\r\nypixels=350\r\nx=640\r\ny=350\r\n";
        plat::set_box_echo(false);
        msk::vem_mqw = {};
        msk::reset_window_glue();
    }
    void TearDown() override {
        // Leaves the folder before deleting it, so the process is not left in a directory that is
        // gone.
        std::filesystem::current_path(old_);
        msk::set_profile_folder({});
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_, old_;
};

TEST_F(SdlTest, FrameShowsTheSurfaceAndKeysReachEreiwa) {
    plat::SdlOptions o;
    o.zoom = 2;
    o.hidden = true;
    plat::SdlFrontEnd fe(o);
    std::vector<Ev> got;
    bool presented = false;
    const plat::RunResult r = fe.run([&] {
        msk::iniqwwin("RUVO1 Durchlauftr\xE4ger  V1.00", "Q.065"); // captions are ANSI
        plat::Surface &s = plat::current_window().surface();
        s.set_colour(1);
        s.fill_rect(10, 10, 200, 60);
        s.set_colour(14);
        // Here ä is 0x84, as in the DOS code pages, while the caption above has it as 0xE4.
        s.text(16, 20, "Tr\x84ger \xAE\xAF");
        s.set_colour(12);
        // 0xCCCC is 1100 repeated: two pixels on, two off.
        s.set_line_style(0xCCCC);
        s.move_to(0, 340);
        s.line_to(639, 340);
        const std::uint32_t id = fe.window_id();
        push_key(id, SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE);
        push_key(id, SDL_SCANCODE_A, 'a', KMOD_NONE, "a");
        // The scancode names the Y position, yet 44 is expected, the PC scan code of Z: the key
        // symbol decides, not the position.
        push_key(id, SDL_SCANCODE_Y, 'z', KMOD_LALT); // German Z key with Alt
        push_key(id, SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NUM, "3");
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.windowID = id;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&close);
        // Ends after the five inputs pushed above; clock ticks can fall between them at any moment
        // and are not counted.
        while (got.size() < 5) {
            int k1, k2, ev;
            plat::Text<80> line;
            if (msk::Ereiwa(k1, k2, ev, line) == 1 && ev != plat::kClockTick)
                got.push_back({k1, k2, ev});
        }
        // Drawing and showing happen on different threads, so the body waits until the window has
        // caught up with the last change, but only for a limited time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (fe.presented_generation() < s.generation() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        presented = fe.presented_generation() >= s.generation();
        return 0;
    });
    EXPECT_EQ(r.exit_code, 0) << r.error;
    // The close button arrives as ordinary input, {27, 0, 1}, and leaves the program running.
    EXPECT_EQ(got, (std::vector<Ev>{{59, 112, 3}, {30, 'a', 1}, {44, 'z', 2}, {81, '3', 1}, {27, 0, 1}}));
    ASSERT_TRUE(presented);
    int w = 0, h = 0;
    const auto frame = fe.last_frame(w, h);
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 700);
    const auto pixels = fe.window().surface().snapshot();
    int differ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!(frame[static_cast<std::size_t>(y) * w + x] ==
                  plat::colour_table()[pixels[static_cast<std::size_t>(y / 2) * 640 + x / 2]]))
                ++differ;
    EXPECT_EQ(differ, 0);
    // Surface row 340 starts at window row 680; columns 0 and 4 are surface pixels 0 and 2, the
    // first on and the first off in the pattern.
    EXPECT_EQ(frame[static_cast<std::size_t>(680) * w + 0], (plat::Rgb{255, 0, 0}));     // styled line, on
    EXPECT_EQ(frame[static_cast<std::size_t>(680) * w + 4], (plat::Rgb{192, 192, 192})); // and off
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GetWindowFromID(fe.window_id())),
                 "VEMTRAX Tragwerksberechnung - [RUVO1 Durchlaufträger  V1.00]");
}

TEST_F(SdlTest, ClockTicksArriveWhileTheProgramWaits) {
    plat::SdlOptions o;
    o.zoom = 1;
    o.hidden = true;
    plat::SdlFrontEnd fe(o);
    int ticks = 0;
    const plat::RunResult r = fe.run([&] {
        msk::iniqwwin("Uhr", "Q.065");
        // No input is pushed, and a second tick shows that the timer repeats.
        while (ticks < 2) {
            int k1, k2, ev;
            plat::Text<80> line;
            if (msk::Ereiwa(k1, k2, ev, line) == 1 && ev == plat::kClockTick)
                ++ticks;
        }
        return 0;
    });
    EXPECT_EQ(r.exit_code, 0) << r.error;
    EXPECT_EQ(ticks, 2);
}

} // namespace
