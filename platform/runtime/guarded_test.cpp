// The frame of a program's main: whatever a tool's body throws, the program ends with a message
// and an exit code, never by an abort.
#include "platform/runtime/guarded.h"

#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// guarded_main takes a plain function with argc and argv, so a table row hands its lambda over
// through this pointer. It has to be set before each call, as call_body calls it without a check.
int (*body)() = nullptr;
int call_body(int, char **) {
    return body();
}

// Each row is one way for a body to end: a return, a ProgramEnd with its own code, a library
// exception and a thrown value of no exception class. The last two must share kExitFault and
// differ only in the logged text.
TEST(GuardedMain, EveryEndOfTheBodyIsAnExitCode) {
    suite::testing::TempTree tree("guarded");
    plat::set_run_log_file(tree.root() / "run.log");
    plat::set_box_echo(false);
    struct Case {
        const char *what;
        int (*body)();
        int code;
        const char *logged; // "" nothing
    } cases[] = {
        {"returns", [] { return 3; }, 3, ""},
        {"ends", []() -> int { throw plat::ProgramEnd(2, ""); }, 2, ""},
        {"library error", []() -> int { throw std::out_of_range("Feldindex 65536"); }, plat::kExitFault,
         "interner Fehler (Feldindex 65536)"},
        {"anything else", []() -> int { throw 1.5; }, plat::kExitFault,
         "interner Fehler (unbekannte Ausnahme)"},
    };
    char name[] = "tool";
    char *argv[] = {name, nullptr};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The log is checked as a whole, so a line left by the row before would spoil the rows
        // that expect none. Removing a file that is not there is no error.
        std::filesystem::remove(tree.root() / "run.log");
        body = c.body;
        EXPECT_EQ(plat::guarded_main(1, argv, call_body), c.code);
        const std::string log = suite::testing::slurp(tree.root() / "run.log");
        if (*c.logged == 0)
            EXPECT_EQ(log, "");
        else
            EXPECT_NE(log.find(std::string("FEHLER|") + program_invocation_short_name +
                               ": Programm abgebrochen, " + c.logged),
                      std::string::npos)
                << log;
    }
    // Log file and box echo are settings of the whole process, so they are put back before the
    // tree goes out of scope.
    plat::set_run_log_file({});
    plat::set_box_echo(true);
}

// Shows whether the body ran at all. Its result 5 differs from the usage codes 0 and 2, so a code
// alone tells the two paths apart.
int bodies_called = 0;
int count_body(int, char **) {
    ++bodies_called;
    return 5;
}

// A generator of two files: its usage on --help (standard output, 0) and on a wrong count of
// arguments (error output, 2), its body only with exactly two.
TEST(GeneratorMain, UsageOrBodyByTheArguments) {
    // The row with "--help" and "b" pins that help counts only as the sole argument: with two
    // arguments the body runs.
    struct Case {
        std::vector<std::string> args;
        int code;
        const char *out, *err;
        int bodies;
    } cases[] = {
        {{"--help"}, 0, "Aufruf: gen A B\n", "", 0},
        {{"-h"}, 0, "Aufruf: gen A B\n", "", 0},
        {{}, 2, "", "Aufruf: gen A B\n", 0},
        {{"a"}, 2, "", "Aufruf: gen A B\n", 0},
        {{"a", "b", "c"}, 2, "", "Aufruf: gen A B\n", 0},
        {{"--help", "b"}, 5, "", "", 1},
        {{"a", "b"}, 5, "", "", 1},
    };
    // Not const, because argv needs the writable char pointers that data() gives on a non-const
    // string. The strings stay owned by the row.
    for (Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<char *> argv{const_cast<char *>("gen")};
        for (std::string &a : c.args)
            argv.push_back(a.data());
        // The closing null is part of the vector but not of argc: "gen", "a", "b" and the null
        // make size 4 and argc 3.
        argv.push_back(nullptr);
        bodies_called = 0;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = plat::generator_main(static_cast<int>(argv.size() - 1), argv.data(),
                                              "Aufruf: gen A B\n", 2, count_body);
        // Fetching the text also ends the capture, which must happen for both streams before the
        // next row starts a new one.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(bodies_called, c.bodies);
    }
}

} // namespace
