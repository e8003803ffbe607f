// The child window procedure: keys become scan codes and event codes, menu commands and their
// origins, greyed items, the clipboard commands.
#include "Library/Msklib/testing/window_testing.h"
#include "platform/runtime/cp850_literal.h"

namespace msk::test {
namespace {

struct Ev {
    int key1, key2, code;
    friend bool operator==(const Ev &, const Ev &) = default;
};

std::ostream &operator<<(std::ostream &o, const Ev &e) {
    return o << "(" << e.key1 << ", " << e.key2 << ", " << e.code << ")";
}

class KeyTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        set_up_window();
    }
    // Everything Ereiwa hands out for what is queued now.
    std::vector<Ev> events(plat::Text<80> *line = nullptr) {
        std::vector<Ev> out;
        plat::Text<80> own;
        while (!front().window().events().empty()) {
            int k1 = -7, k2 = -7, ev = -7;
            EXPECT_EQ(Ereiwa(k1, k2, ev, line ? *line : own), 1);
            out.push_back({k1, k2, ev});
        }
        return out;
    }
    std::vector<Ev> play(const std::string &script) {
        front().play_now(script);
        return events();
    }
    // The window's notes so far that begin with the tag.
    std::vector<std::string> notes(const std::string &tag) {
        std::vector<std::string> out;
        for (const std::string &l : front().window().transcript())
            if (l.rfind(tag, 0) == 0)
                out.push_back(l);
        return out;
    }
};

TEST_F(KeyTest, KeysBecomeScanCodesAndEventCodes) {
    struct Row {
        const char *script;
        std::vector<Ev> expect;
    } rows[] = {
        {"text \"a\"", {{30, 'a', 1}}},
        {"text \"Z\"", {{21, 'Z', 1}}},
        {"text \"7,5\"", {{8, '7', 1}, {51, ',', 1}, {6, '5', 1}}},
        {"text \"ä\"", {{40, 0xE4, 1}}},
        {"text \"é\"", {{0, 0xE9, 1}}},  // no key on the layout
        {"text \"@\"", {{16, '@', -1}}}, // AltGr: a character with Alt held
        {"key Enter", {{28, 13, 1}}},
        {"key KpEnter", {{28, 13, 1}}},
        {"key Esc", {{1, 27, 1}}},
        {"key Back", {{14, 8, 1}}},
        {"key Tab", {{9, 0, 3}}},
        {"key Space", {{57, ' ', 1}}},
        {"key Up", {{72, 38, 3}}},
        {"key PgDn", {{81, 34, 3}}},
        {"key Del", {{83, 46, 3}}},
        {"key KpUp", {{72, 38, 3}}}, // keypad cursor keys, Num Lock off
        {"key KpPgDn", {{81, 34, 3}}},
        {"key Kp7", {{71, '7', 1}}}, // Num Lock on: the digit only
        {"key KpDec", {{83, ',', 1}}},
        {"key KpDiv", {{8, 47, 1}}},
        {"key F1", {{59, 112, 3}}},
        {"key F5", {}}, // swallowed
        {"key Ctrl+Right", {{77, 39, 3}}},
        {"alt d", {{32, 'd', 2}}},
        {"alt Q", {{16, 'q', 2}}},
        {"alt z", {{44, 'z', 2}}}, // German Z key (scan 21) gives the hot-key code 44
        {"alt y", {{21, 'y', 2}}},
        {"alt 1", {{120, '1', 2}}},
        {"alt 3", {{122, '3', 2}}},
        {"alt 9", {{128, '9', 2}}},
        {"alt 0", {{129, '0', 2}}},
        {"alt ß", {{130, 0xDF, 2}}},
        {"key Alt+Kp3", {{122, '3', 2}}},
        {"key Alt+Kp1", {{120, '1', 2}}},
        {"key Alt+Kp0", {{129, '0', 2}}},
        {"key F11", {{0, 0, 20113}}}, // the save command
        {"menu 111", {{59, 112, 3}}},
        {"menu 108", {{27, 0, 1}}},
        {"menu 118", {{0, 0, 20113}}},
        {"close", {{27, 0, 1}}},
        {"menu 999", {}},
    };
    for (const auto &r : rows)
        EXPECT_EQ(play(r.script), r.expect) << r.script;
}

TEST_F(KeyTest, EventOriginsFollowTheirMessage) {
    front().play_now("text \"a\"\nkey Up\nalt d\nkey Alt+Kp3\nclose\nmenu 118\nclick 1 1");
    std::vector<int> origins;
    for (const auto &e : queued())
        origins.push_back(e.origin);
    EXPECT_EQ(origins, (std::vector<int>{258, 256, 262, 260, 61536, 118, 31300, 31300}));
}

TEST_F(KeyTest, GreyItemsDoNotFireFromTheirKeys) {
    plat::Window &w = front().window();
    w.local_clipboard().set_text("12,5");
    for (int id : {118, 109, 110, 120, 124})
        w.enable_menu_item(id, false);
    // The help finder and the load-transfer dialog (its wait cursor) leave their notes.
    const auto helps = [&] { return notes("HILFE|").size(); };
    const auto dialogs = [&] { return notes("CURSOR|warten").size(); };
    EXPECT_EQ(play("key F11\nctrl V\nctrl L\nctrl I"), std::vector<Ev>{});
    w.local_clipboard().set_text("alt");
    front().play_now("ctrl C");
    EXPECT_EQ(w.local_clipboard().text(), "alt");
    EXPECT_EQ(helps(), 0u);
    EXPECT_EQ(dialogs(), 0u);
    // Enabled again, they fire.
    for (int id : {118, 109, 110, 120, 124})
        w.enable_menu_item(id, true);
    w.local_clipboard().set_text("12,5");
    EXPECT_EQ(play("key F11\nctrl V\nctrl L\nctrl I"), (std::vector<Ev>{{0, 0, 20113}, {13, 0, -99}}));
    EXPECT_EQ(helps(), 1u);
    EXPECT_EQ(dialogs(), 1u);
}

TEST_F(KeyTest, TabAndCtrlIAreToldApartByTheirScanCode) {
    const auto log = dir_ / "run.log";
    plat::set_run_log_file(log);
    spit(dir_ / "vemtrax.ini", ini() + "[pfade]\r\nhelpRoot=C:\\HILFE\r\n");
    EXPECT_EQ(play("key Tab"), (std::vector<Ev>{{9, 0, 3}}));
    EXPECT_TRUE(notes("HILFE|").empty());
    EXPECT_EQ(play("ctrl I"), std::vector<Ev>{});
    // There is no help viewer: the window and the run log say which file was asked for.
    EXPECT_EQ(notes("HILFE|"), std::vector<std::string>{"HILFE|C:\\HILFE\\Onld0104.hlp"});
    plat::set_run_log_file({});
    EXPECT_NE(slurp(log).find("HILFE|C:\\HILFE\\Onld0104.hlp"), std::string::npos) << slurp(log);
}

TEST_F(KeyTest, ClockTickOnlyWhileTheTimerRuns) {
    EXPECT_EQ(play("tick 2"), (std::vector<Ev>{{0, 0, 20111}})); // two ticks while nobody read: one
    front().window().kill_timer(plat::kClockTick);
    EXPECT_EQ(play("tick"), std::vector<Ev>{});
}

TEST_F(KeyTest, MouseMessagesAndTheMouseQuery) {
    struct Row {
        const char *script;
        std::vector<int> buttons; // Mausst after each event
    } rows[] = {
        {"click 10 5", {1, 0}},
        {"click 10 5 right", {0, 2}},
        {"press 10 5\nmove 12 5\nrelease", {1, 1, 0}},
        {"move 3 3", {-1}},
    };
    int x = 0, y = 0;
    for (const auto &r : rows) {
        front().play_now(r.script);
        std::vector<int> got;
        while (!front().window().events().empty()) {
            int k1, k2, ev;
            plat::Text<80> line;
            ASSERT_EQ(Ereiwa(k1, k2, ev, line), 1);
            EXPECT_EQ(ev, plat::kMouseEvent);
            int b = 9;
            Mausst(x, y, b);
            got.push_back(b);
        }
        EXPECT_EQ(got, r.buttons) << r.script;
    }
    // The last message was over cell (3, 3) of the 8 x 14 cells: its centre.
    EXPECT_EQ(x, 2 * 8 + 4);
    EXPECT_EQ(y, 2 * 14 + 7);
    // Moves that the program had no time to read come as one, at the latest position; a move after
    // a press stays behind the press.
    front().play_now("move 1 1\nmove 2 1\npress 4 1\nmove 5 1\nmove 6 1");
    std::vector<std::pair<int, int>> seen; // x and button after each event
    while (!front().window().events().empty()) {
        int k1, k2, ev, b = 9;
        plat::Text<80> line;
        ASSERT_EQ(Ereiwa(k1, k2, ev, line), 1);
        Mausst(x, y, b);
        seen.push_back({x, b});
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{8 + 4, -1}, {3 * 8 + 4, 1}, {5 * 8 + 4, 1}}));
    front().play_now("release");
    while (!front().window().events().empty()) {
        int k1, k2, ev;
        plat::Text<80> line;
        Ereiwa(k1, k2, ev, line);
        Mausst(x, y, k1);
    }
    // Nothing recorded: the live mouse; a right button counts once after its press.
    plat::MouseState m;
    m.x = 100;
    m.y = 50;
    m.right = true;
    front().window().set_mouse(m);
    int x2, y2, b2;
    Mausst(x2, y2, b2);
    EXPECT_EQ(b2, 2);
    EXPECT_EQ(x2, 100);
    Mausst(x2, y2, b2);
    EXPECT_EQ(b2, 0); // still held, no new press
    m.right = false;
    m.left = true;
    front().window().set_mouse(m);
    Mausst(x2, y2, b2);
    EXPECT_EQ(b2, 1);
}

TEST_F(KeyTest, PasteReplacesTheLineAndCopyTakesIt) {
    plat::Window &w = front().window();
    // Copy: the line handed to Ereiwa goes to the clipboard, umlauts in ANSI.
    w.events().push_coalesced([] {
        plat::WindowEvent e;
        e.extra_code = plat::kClockTick;
        return e;
    }());
    plat::Text<80> line("Länge 5,25"_cp850);
    events(&line);
    front().play_now("ctrl C");
    EXPECT_EQ(w.local_clipboard().text(), "L\xE4nge 5,25");
    // Paste of 100 characters: the line holds the first 80.
    const std::string hundred(100, 'x');
    front().play_now("clip \"" + hundred + "\"\nctrl V");
    EXPECT_EQ(events(&line), (std::vector<Ev>{{13, 0, -99}}));
    EXPECT_EQ(line.view(), std::string(80, 'x'));
    // Something that is no text: no event.
    front().play_now("clip none\nctrl V");
    EXPECT_TRUE(queued().empty());
    // A clipboard that cannot be opened: the error box, nothing else.
    w.local_clipboard().set_locked(true);
    front().play_now("ctrl C");
    const auto t = w.transcript();
    EXPECT_EQ(t.back(), "MSGBOX|CHYBA !!!|Otvorenie Clipboardu");
}

// F12 and menu 119 open the project dialog; cancelled, nothing happens. The set-up locks the
// project switch until the program frees it. What a choice does is told with the projects in
// projak_test.cpp.
TEST_F(KeyTest, ProjectCommandOpensTheProjectDialog) {
    int dialogs = 0;
    front().window().set_panel_handler([&](const plat::PanelContent &) { return ++dialogs, 0; });
    EXPECT_EQ(play("key F12"), std::vector<Ev>{});
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(window_glue().switch_lock, 1);
    Tmpsfl(0);
    Tmpsfl(5); // ignored
    EXPECT_EQ(window_glue().switch_lock, 0);
    EXPECT_EQ(play("menu 119"), std::vector<Ev>{});
    EXPECT_EQ(dialogs, 2);
}

// Menu 120 runs the load-transfer dialog under the wait cursor; nothing chosen gives no event. What
// a choice gives is told with a project in loadbind_test.cpp.
TEST_F(KeyTest, LoadTransferCommandWithoutAChoice) {
    EXPECT_EQ(play("menu 120"), std::vector<Ev>{});
    EXPECT_EQ(notes("CURSOR|"), (std::vector<std::string>{"CURSOR|warten", "CURSOR|pfeil"}));
}

TEST_F(KeyTest, MenuStatesSurviveARestoreOfTheFrame) {
    plat::Window &w = front().window();
    w.enable_menu_item(118, false);
    w.enable_menu_item(111, false);
    plat::Arr<int, 7> states;
    Mnsave(102, states);
    EXPECT_EQ(states(1), 1);
    EXPECT_EQ(states(2), 0);
    EXPECT_EQ(states(6), 1);
    front().play_now("restore");
    EXPECT_TRUE(w.menu_item_grey(118));
    EXPECT_TRUE(w.menu_item_grey(111));
    EXPECT_FALSE(w.menu_item_grey(119));
}

TEST_F(KeyTest, AboutBoxAndTemporarySave) {
    front().play_now("dialog ok\nmenu 127");
    EXPECT_EQ(front().window().transcript().back(), "DIALOG|103|1|1"); // program 65 - 64
    front().play_now("dialog 7");
    EXPECT_EQ(Tmpsdl(), 1);
    EXPECT_EQ(Tmpsdl(), 0); // no answer given: cancelled
}

} // namespace
} // namespace msk::test
