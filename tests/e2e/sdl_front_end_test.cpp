// The SDL front end under SDL's offscreen video driver: the frame shows the surface and keys reach
// the shell's window glue, clock ticks arrive, copy and paste use the desktop clipboard, dialogs wait
// for the user, and a failed window thread never leaves the worker waiting.
#include "platform/window/sdl/sdl_front_end.h"

#include "Library/Msklib/blocks.h"
#include "Library/Msklib/shell/fensub.h"
#include "Library/Msklib/shell/iniqwwin.h"
#include "Library/Msklib/shell/profile.h"
#include "Library/Msklib/shell/vemres.h"
#include "incl/vem_mqw.h"
#include "platform/runtime/message.h"
#include "tests/support/support_testing.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

// The offscreen video driver loads the system's software GL (Mesa) and unloads it at the end; its
// allocations then show as leaks of unknown modules that no suppression can name. They are not
// ours, so this test program runs without the leak check (the address checks stay on).
extern "C" const char *__lsan_default_options() {
    // The leak checker looks this function up by its unmangled C name, so it has to keep external
    // linkage and stay outside the unnamed namespace below. In a build without the sanitizer
    // nothing calls it.
    return "detect_leaks=0";
}

namespace {

// Returns an owning raw pointer, which each test wraps in a unique_ptr at once. The window stays
// hidden, so frames are checked through last_frame and not on a screen.
plat::SdlFrontEnd *make_front_end(int zoom) {
    plat::SdlOptions o;
    o.zoom = zoom;
    o.hidden = true;
    return new plat::SdlFrontEnd(o);
}

// One result of Ereiwa without its text line. The defaulted comparison lets whole vectors of
// events be compared in one EXPECT_EQ, and the stream operator below makes a mismatch readable.
struct Ev {
    int key1, key2, code;
    friend bool operator==(const Ev &, const Ev &) = default;
};

std::ostream &operator<<(std::ostream &o, const Ev &e) {
    return o << "(" << e.key1 << ", " << e.key2 << ", " << e.code << ")";
}

// Queues a key press without a release. A printable key needs the text argument as well, because
// SDL reports the character in a separate SDL_TEXTINPUT event after the key. SDL copies the event
// into its queue and accepts pushes from other threads, so the locals may die here and both the
// worker and a helper thread may call this.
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
        // The event was zeroed, so copying at most size - 1 bytes keeps the terminating zero even
        // for a text that is too long.
        std::strncpy(t.text.text, text, sizeof t.text.text - 1);
        SDL_PushEvent(&t);
    }
}

class SdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video part starts, so it must be set before a test
        // creates its front end.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        msk::reset_msklib_state();
        dir_ = tree_.root();
        // The old folder has to be saved before the change. The working folder belongs to the
        // whole process, so these tests cannot run side by side in one process.
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        msk::set_profile_folder(dir_);
        // Fixes the surface at 640 x 350; the frame sizes and pixel positions checked below are
        // worked out from these numbers.
        suite::testing::spit(dir_ / "vemtrax.ini",
                             "[Graphic]\r\nRes=0\r\nxpixels=640\r\nypixels=350\r\nx=640\r\ny=350\r\n");
        plat::set_box_echo(false);
    }
    void TearDown() override {
        // Leaves the temporary folder while it still exists: tree_ is destroyed only after
        // TearDown, together with the fixture.
        std::filesystem::current_path(old_);
        msk::reset_msklib_state();
    }
    suite::testing::TempTree tree_{"sdl_test"};
    std::filesystem::path dir_, old_;
};

TEST_F(SdlTest, FrameShowsTheSurfaceAndKeysReachEreiwa) {
    std::unique_ptr<plat::SdlFrontEnd> owner(make_front_end(2));
    plat::SdlFrontEnd &fe = *owner;
    std::vector<Ev> got;
    bool presented = false;
    // The lambda is the program, running beside the window thread. It may capture locals by
    // reference because run returns only with its result, and the checks that read them come
    // afterwards.
    const plat::RunResult r = fe.run([&] {
        msk::iniqwwin("RUVO1 Durchlauftr\xE4ger  V1.00", "Q.065"); // captions are ANSI
        plat::Surface &s = plat::current_window().surface();
        s.set_colour(1);
        s.fill_rect(10, 10, 200, 60);
        s.set_colour(14);
        s.text(16, 20, "Tr\x84ger \xAE\xAF");
        s.set_colour(12);
        // 0xCCCC is the bit pattern 1100 repeated: two pixels on, two off. At zoom 2 that makes
        // four frame pixels on and four off.
        s.set_line_style(0xCCCC);
        s.move_to(0, 340);
        s.line_to(639, 340);
        const std::uint32_t id = fe.window_id();
        push_key(id, SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE);
        push_key(id, SDL_SCANCODE_A, 'a', KMOD_NONE, "a");
        // SDL scancodes name the place on a US keyboard and the keycode names the letter, so
        // German Z is place Y with 'z'. The expected 44 follows the letter, not the place.
        push_key(id, SDL_SCANCODE_Y, 'z', KMOD_LALT); // German Z key with Alt
        push_key(id, SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NUM, "3");
        // Closing the window is expected to reach the program as an Esc key, the last entry {27,
        // 0, 1}.
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.windowID = id;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&close);
        // Clock ticks wake Ereiwa, so a lost key shows as a failure after the deadline, not a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Five events are due: four keys and the close request.
        while (got.size() < 5 && std::chrono::steady_clock::now() < deadline) {
            int k1, k2, ev;
            plat::Text<80> line;
            if (msk::Ereiwa(k1, k2, ev, line) == 1 && ev != plat::kClockTick)
                got.push_back({k1, k2, ev});
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The window thread draws on its own time, so the worker waits until the generation shown
        // has caught up with the surface. Without this wait last_frame could still hold an older
        // picture.
        while (fe.presented_generation() < s.generation() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        presented = fe.presented_generation() >= s.generation();
        return 0;
    });
    EXPECT_EQ(r.exit_code, 0) << r.error;
    EXPECT_EQ(got, (std::vector<Ev>{{59, 112, 3}, {30, 'a', 1}, {44, 'z', 2}, {81, '3', 1}, {27, 0, 1}}));
    // The pixel checks mean nothing on an old frame, so the test stops here if none arrived in
    // time.
    ASSERT_TRUE(presented);
    int w = 0, h = 0;
    const auto frame = fe.last_frame(w, h);
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 700);
    const auto pixels = fe.window().surface().snapshot();
    int differ = 0;
    // Each surface pixel must fill a 2 x 2 block of the frame. Frame pixel (1279, 699), for
    // example, is compared with surface pixel (639, 349), whose colour number is looked up in the
    // colour table.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!(frame[static_cast<std::size_t>(y) * w + x] ==
                  plat::colour_table()[pixels[static_cast<std::size_t>(y / 2) * 640 + x / 2]]))
                ++differ;
    EXPECT_EQ(differ, 0);
    // Surface row 340 is frame row 680. Frame x = 0 is surface x = 0, an "on" bit; x = 4 is
    // surface x = 2, the first "off" bit, where the background shows.
    EXPECT_EQ(frame[static_cast<std::size_t>(680) * w + 0], (plat::Rgb{255, 0, 0}));     // styled line, on
    EXPECT_EQ(frame[static_cast<std::size_t>(680) * w + 4], (plat::Rgb{192, 192, 192})); // and off
    // SDL titles are UTF-8, so this also checks that the ANSI caption byte E4 was converted.
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GetWindowFromID(fe.window_id())),
                 "VEMTRAX Tragwerksberechnung - [RUVO1 Durchlaufträger  V1.00]");
}

TEST_F(SdlTest, ClockTicksArriveWhileTheProgramWaits) {
    std::unique_ptr<plat::SdlFrontEnd> owner(make_front_end(1));
    plat::SdlFrontEnd &fe = *owner;
    int ticks = 0;
    const plat::RunResult r = fe.run([&] {
        msk::iniqwwin("Uhr", "Q.065");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Leaving at the second tick makes the exact comparison with 2 valid, however long the run
        // takes.
        while (ticks < 2 && std::chrono::steady_clock::now() < deadline) {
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

TEST_F(SdlTest, CopyAndPasteThroughTheDesktopClipboard) {
    std::unique_ptr<plat::SdlFrontEnd> owner(make_front_end(1));
    plat::SdlFrontEnd &fe = *owner;
    std::optional<std::string> copied;
    Ev pasted{};
    // The input line holds the umlaut as 84, while the clipboard is expected to hold it as the
    // ANSI byte E4, so copying has to convert it.
    plat::Text<80> line("L\x84nge 5,25");
    const plat::RunResult r = fe.run([&] {
        msk::iniqwwin("Ablage", "Q.065");
        int k1, k2, ev;
        msk::Ereiwa(k1, k2, ev, line); // a clock tick; the line is now the one to copy
        push_key(fe.window_id(), SDL_SCANCODE_C, 'c', KMOD_LCTRL);
        plat::Clipboard &cb = plat::current_window().clipboard();
        // This one deadline covers both waits, the copy and the paste. The first loop polls the
        // clipboard without calling Ereiwa, so the copy must happen without the program reading a
        // key.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until &&
               cb.text() != std::optional<std::string>("L\xE4nge 5,25"))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        copied = cb.text();
        // Paste a text another program put there.
        cb.set_text("12,5");
        push_key(fe.window_id(), SDL_SCANCODE_V, 'v', KMOD_LCTRL);
        while (std::chrono::steady_clock::now() < until) {
            if (msk::Ereiwa(k1, k2, ev, line) == 1 && ev != plat::kClockTick) {
                pasted = {k1, k2, ev};
                break;
            }
        }
        return 0;
    });
    EXPECT_EQ(r.exit_code, 0) << r.error;
    EXPECT_EQ(copied, std::optional<std::string>("L\xE4nge 5,25"));
    // A paste ends the input by itself: it arrives as key 13 with event -99, and the line already
    // holds the pasted text.
    EXPECT_EQ(pasted, (Ev{13, 0, -99}));
    EXPECT_EQ(line.trimmed(), "12,5");
    // SDL hands over a copy that the caller must release with SDL_free. The front end is still
    // alive here, so SDL is still running.
    char *desk = SDL_GetClipboardText();
    EXPECT_STREQ(desk, "12,5");
    SDL_free(desk);
}

TEST_F(SdlTest, DialogsAndMessageBoxesWaitForTheUser) {
    std::unique_ptr<plat::SdlFrontEnd> owner(make_front_end(1));
    plat::SdlFrontEnd &fe = *owner;
    // The user: waits for each panel, then answers it with keys.
    std::thread user([&] {
        // One row for each panel, in the order the program opens them: two Tmpsdl dialogs, the
        // message box and the F10 menu.
        const std::vector<std::vector<SDL_Scancode>> answers = {{SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN},
                                                                {SDL_SCANCODE_RETURN},
                                                                {SDL_SCANCODE_ESCAPE},
                                                                {SDL_SCANCODE_RETURN}};
        int shown = 0;
        for (const auto &keys : answers) {
            ++shown;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // panels_shown is a running count, so the third row waits for 3. After ten seconds the
            // keys are sent anyway, which lets this thread end and be joined.
            while (fe.panels_shown() < shown && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            for (SDL_Scancode k : keys)
                push_key(fe.window_id(), k, 0, KMOD_NONE);
        }
    });
    // The starting values differ from the expected answers, so a dialog that never answered cannot
    // pass by chance.
    int first = -1, second = -1;
    plat::BoxAnswer third = plat::BoxAnswer::Yes;
    int menu_event = 0;
    std::vector<std::string> screen;
    const plat::RunResult r = fe.run([&] {
        msk::iniqwwin("Dialoge", "Q.065");
        const auto before =
            plat::dump_cells(plat::current_window().surface(), plat::current_window().text_area());
        // Right moves from "Ja" to "Nein" before Enter, giving 0; the second dialog gets Enter
        // alone and gives 1.
        first = msk::Tmpsdl();  // "Nein"
        second = msk::Tmpsdl(); // "Ja"
        plat::BoxRequest box;
        box.caption = "Frage";
        box.text = "Weiter?";
        box.buttons = plat::BoxButtons::YesNo;
        third = plat::message_box(box); // Esc: "Nein"
        screen = plat::dump_cells(plat::current_window().surface(), plat::current_window().text_area()).lines;
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a lambda
        // returning int does not allow.
        EXPECT_EQ(screen, before.lines); // the panels are gone again
        // F10 lists the menu; Enter on its first enabled item (save) sends that command.
        plat::current_window().enable_menu_item(118, true);
        push_key(fe.window_id(), SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            int k1, k2, ev;
            plat::Text<80> line;
            if (msk::Ereiwa(k1, k2, ev, line) == 1 && ev != plat::kClockTick) {
                menu_event = ev;
                break;
            }
        }
        return 0;
    });
    // The thread uses fe by reference, so it must be joined before the front end is destroyed, and
    // no ASSERT may leave the test earlier.
    user.join();
    EXPECT_EQ(r.exit_code, 0) << r.error;
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, plat::BoxAnswer::No);
    EXPECT_EQ(menu_event, 20113);
}

TEST_F(SdlTest, AFailedWindowThreadNeverLeavesTheWorkerWaiting) {
    std::unique_ptr<plat::SdlFrontEnd> owner(make_front_end(1));
    plat::SdlFrontEnd &fe = *owner;
    // A child window procedure that fails on the first key ends the window thread's loop.
    fe.window().set_child_proc([](const plat::WinMsg &m) -> long {
        if (m.msg == plat::kMsgKeyDown)
            throw std::runtime_error("Tastenfehler");
        return 0;
    });
    int panel = -1;
    bool exhausted = false;
    const plat::RunResult r = fe.run([&] {
        push_key(fe.window_id(), SDL_SCANCODE_A, 'a', KMOD_NONE, "a");
        try {
            // pop waits for events; once the window thread has failed it must throw
            // ScriptExhausted, which is the only way out of this loop.
            for (;;)
                plat::current_window().events().pop();
        } catch (const plat::ScriptExhausted &) {
            exhausted = true;
        }
        // The program answers its failure with a box: it ends as cancelled instead of waiting.
        plat::PanelContent content;
        content.caption = "Fehler";
        content.lines = {"Abbruch"};
        // With no window thread left to answer, the panel must return 0 at once; -1 would mean
        // that this line was never reached.
        panel = plat::current_window().show_panel(content);
        return 3;
    });
    EXPECT_TRUE(exhausted);
    EXPECT_EQ(panel, 0);
    // Both results survive: the exit code is the program's own 3, and the error text is the one
    // thrown on the window thread.
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.error, "Tastenfehler");
}

} // namespace
