// The headless front end: its script language, the worker it feeds, and every way a run ends
// without a hang.
#include "platform/window/headless.h"

#include "platform/runtime/program_end.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace plat;

// A child procedure that records each character message as an event, enough to drive the front end.
void record_chars(Window &w) {
    // The lambda keeps a reference to the window it is installed in, so that window has to outlive
    // every message. Only character and timer messages turn into events. The key down that comes
    // before each typed character is dropped, which gives the tests exactly one event per
    // character.
    w.set_child_proc([&w](const WinMsg &m) -> long {
        WindowEvent e;
        if (m.msg == kMsgChar) {
            e.key_code1 = key_scan(m.lparam);
            e.key_code2 = static_cast<int>(m.wparam);
            e.event_code = 1;
            e.origin = kMsgChar;
            w.events().push(e);
        } else if (m.msg == kMsgTimer) {
            // Ticks carry only the extra code and leave the key codes at their defaults, so a
            // reader has to look at extra_code before it takes key_code2 for a character. The
            // coalesced push may merge ticks that are still unread.
            e.extra_code = kClockTick;
            w.events().push_coalesced(e);
        }
        return 0;
    });
}

// Takes one step of each of eight kinds first, then a table of scripts that must each be refused.
// The comment line at the top of the good script yields no step, so "text" has index 0 and "dump"
// index 7.
TEST(Script, ParsesStepsAndRejectsBadOnes) {
    auto steps =
        parse_script("# Kopf\ntext \"a \\\"b\\\"\"\nkey PgDn 2\nkey Alt+Kp3\nclick 76 25 right\ntick\n"
                     "dialog ok\nmenu 118\ndump Start_1\n");
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].text, "a \"b\"");
    EXPECT_EQ(steps[1].a, 2);
    EXPECT_TRUE(steps[3].right);
    // A "tick" without a number means one tick, while "dialog ok" below is stored as answer 1.
    EXPECT_EQ(steps[4].a, 1);
    EXPECT_EQ(steps[5].a, 1);
    struct Row {
        const char *script, *why;
    } rows[] = {{"key F13", "Skriptzeile 1"},
                {"text abc", "Anführungszeichen"},
                {"click 81 1", "80 x 25"},
                {"jump 3", "unbekannter Schritt"},
                {"\n\ntick x", "Skriptzeile 3"},
                {"dump ../x", "Name"},
                {"text \"offen", "nicht geschlossen"},
                {"ctrl 1", "Buchstaben"},
                {"key Enter 0", "ab 1"},
                {"key Up -2", "ab 1"},
                {"dump \"\"", "Name"}};
    for (auto r : rows) {
        try {
            parse_script(r.script);
            ADD_FAILURE() << r.script;
        } catch (const std::invalid_argument &e) {
            // Searches for a fragment only, so the rest of the message may be reworded without
            // breaking the test. An exception of another type is not caught here and fails the
            // test.
            EXPECT_NE(std::string(e.what()).find(r.why), std::string::npos) << e.what();
        }
    }
}

TEST(Headless, ScriptFeedsTheWorkerAndItsEndIsAnError) {
    HeadlessFrontEnd fe;
    record_chars(fe.window());
    fe.window().set_timer(kClockTick, 500);
    fe.load_script("text \"ab\"\ntick 3\ntext \"c\"\n");
    std::string got;
    int ticks = 0;
    // Read after the constructor has started the virtual clock at the default 10:00:00 and before
    // the run moves it.
    LocalTime before = clock_now();
    RunResult r = fe.run([&] {
        for (;;) {
            // The loop has no exit of its own: once the script has run out, the wait in pop does
            // not come back and the run ends from there.
            auto e = current_window().events().pop();
            if (e->extra_code == kClockTick)
                ++ticks;
            else
                got.push_back(static_cast<char>(e->key_code2));
        }
        // Never reached, but it gives the lambda the return type int; without it the type would be
        // void and would not fit std::function<int()>.
        return 0;
    });
    EXPECT_EQ(got, "abc");
    EXPECT_EQ(ticks, 3); // each tick is given when the program waits, so none is merged
    EXPECT_TRUE(r.script_exhausted);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.error.find("Skript zu Ende"), std::string::npos);
    LocalTime after = clock_now();
    EXPECT_EQ(before.hour, 10);
    // Three ticks of 500 ms make 1500 ms, that is one second and 50 hundredths from a start at
    // zero.
    EXPECT_EQ(after.second - before.second, 1);
    EXPECT_EQ(after.hundredth - before.hundredth, 50);
}

TEST(Headless, ProgramThatEndsStopsTheScript) {
    HeadlessFrontEnd fe;
    record_chars(fe.window());
    fe.load_script("text \"x\"\ntext \"y\"\n");
    RunResult r = fe.run([&] {
        auto e = current_window().events().pop();
        // Thrown on the worker after the first character, so the "y" step is still open when the
        // program ends. The run has to turn the exception into exit code and next program instead
        // of reporting a script that ran out.
        throw ProgramEnd(4, "ENDE", std::string(1, static_cast<char>(e->key_code2)));
        return 0;
    });
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_EQ(r.next_program, "ENDE");
    EXPECT_FALSE(r.script_exhausted);
}

TEST(Headless, ProgramEndInAWindowProcedureEndsTheRunWithoutAHang) {
    // Both rows throw out of the frame procedure instead of out of the program, which is waiting
    // in pop at that moment and has to be released.
    struct Row {
        bool program_end;
        int exit_code;
        const char *next, *error;
    } rows[] = {{true, 7, "RUVO4.EXE", ""}, {false, 1, "", "Befehl fehlgeschlagen"}};
    for (const auto &row : rows) {
        // A new front end for each row, so no queued event or stopped state of the first run
        // reaches the second.
        HeadlessFrontEnd fe;
        record_chars(fe.window());
        // A menu command whose handler ends the program (a file it cannot open) or fails.
        fe.window().set_frame_proc([&](const WinMsg &m) -> long {
            if (m.msg == kMsgCommand && m.wparam == 119) {
                if (row.program_end)
                    throw ProgramEnd(row.exit_code, row.next, "Projekt nicht lesbar");
                throw std::runtime_error(row.error);
            }
            return 0;
        });
        fe.load_script("text \"a\"\nmenu 119\ntext \"b\"\n");
        std::string got;
        RunResult r = fe.run([&] {
            for (;;)
                got.push_back(static_cast<char>(current_window().events().pop()->key_code2));
            return 0;
        });
        // The "b" after the menu step must not arrive in either case, as the exception stops the
        // script at once.
        EXPECT_EQ(got, "a");
        EXPECT_EQ(r.exit_code, row.exit_code);
        EXPECT_EQ(r.next_program, row.next);
        // An empty text is found in every string, so the search below would prove nothing for the
        // first row; it needs the exact comparison.
        if (row.program_end)
            EXPECT_EQ(r.error, "");
        else
            EXPECT_NE(r.error.find(row.error), std::string::npos) << r.error;
        // A plain exception is reported like a script that ended early, with the flag set and exit
        // code 1; a ProgramEnd leaves the flag clear.
        EXPECT_EQ(r.script_exhausted, !row.program_end);
    }
}

TEST(Headless, DumpsWriteTextAndPng) {
    const suite::testing::TempTree tree("headless_dumps");
    const std::filesystem::path dir = tree.root();
    HeadlessOptions o;
    o.dump_dir = dir.string();
    HeadlessFrontEnd fe(o);
    record_chars(fe.window());
    // Drawn before the run starts, so the text is already on the surface when the only script step
    // dumps it.
    fe.window().surface().set_colour(15);
    fe.window().surface().text(0, 0, "Hallo");
    fe.load_script("dump Bild\n");
    RunResult r = fe.run([&] {
        // Nothing is ever queued here; the wait is what lets the dump step run, and the end of the
        // script then ends the run.
        current_window().events().pop();
        return 0;
    });
    EXPECT_TRUE(r.script_exhausted);
    ASSERT_EQ(fe.dumps().size(), 1u);
    // The sixth character checks that a cell without text comes out as a blank.
    EXPECT_EQ(fe.dumps()[0].cells.lines[0].substr(0, 6), "Hallo ");
    EXPECT_TRUE(std::filesystem::exists(dir / "Bild.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Bild.png"));
}

TEST(Headless, DumpFolderThatIsNotThereIsRefused) {
    HeadlessOptions o;
    o.dump_dir = (std::filesystem::temp_directory_path() / "headless_test_no_such_folder").string();
    // The inner handler checks the message and throws again, because EXPECT_THROW has to see the
    // exception itself. The refusal comes from the constructor, before any script is loaded.
    EXPECT_THROW(
        {
            try {
                HeadlessFrontEnd fe(o);
            } catch (const std::runtime_error &e) {
                EXPECT_NE(std::string(e.what()).find("VEMTRAX_DUMPS"), std::string::npos) << e.what();
                throw;
            }
        },
        std::runtime_error);
}

// A stop signal ends a run whose program ignores every key: the frame gets the close command, the
// script stops and the program's next wait ends the run with 128 + the signal's number. Between two
// runs the signals are not blocked.
TEST(Headless, StopSignalEndsTheRunInOrder) {
    for (int sig : {SIGTERM, SIGINT}) {
        HeadlessFrontEnd fe;
        record_chars(fe.window());
        int closes = 0;
        fe.window().set_frame_proc([&](const WinMsg &m) -> long {
            // Adds 1 for a close command and 0 for any other message, so the count also shows a
            // close that was sent twice.
            closes += m.msg == kMsgSysCommand && m.wparam == kSysClose;
            return 0;
        });
        std::string script;
        // Far more steps than the three the program reads before the signal, so a run that ends
        // early can be told from one that used up its script.
        for (int i = 0; i < 50; ++i)
            script += "text \"a\"\n";
        fe.load_script(script);
        int seen = 0;
        RunResult r = fe.run([&] {
            for (;;) {
                current_window().events().pop();
                if (++seen == 3) {
                    ::kill(::getpid(), sig); // the whole process, as kill -TERM does
                    // Busy until the signal is taken, so the script cannot run out before it.
                    while (current_window().events().stop_signal() == 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
            return 0;
        });
        // For example 143 for SIGTERM (15) and 130 for SIGINT (2).
        EXPECT_EQ(r.exit_code, 128 + sig);
        EXPECT_NE(r.error.find(signal_name(sig)), std::string::npos) << r.error;
        EXPECT_FALSE(r.script_exhausted);
        EXPECT_EQ(closes, 1);
        EXPECT_LT(seen, 50);
        sigset_t blocked;
        // With a null set the call changes nothing and only reads the mask of this thread.
        pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
        EXPECT_FALSE(sigismember(&blocked, sig));
    }
}

// Half a second after 23:59:59.50 on 29 February of a leap year is exactly midnight on 1 March, so
// the carry passes through every field from hundredths to month.
TEST(Clock, VirtualClockRunsOverMidnightAndMonthEnd) {
    use_virtual_clock({2024, 2, 29, 23, 59, 59, 50});
    advance_virtual_clock(500);
    LocalTime t = clock_now();
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 3);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.hundredth, 0);
    // 61 seconds after midnight is 00:01:01, so the sleep has to move the virtual clock on.
    clock_sleep(61000);
    EXPECT_EQ(clock_now().minute, 1);
    // The clock is shared by the whole process; switching back keeps later tests from reading the
    // virtual time.
    use_system_clock();
    EXPECT_FALSE(virtual_clock());
}

} // namespace
