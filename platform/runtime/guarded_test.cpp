// The frame of a program's main: whatever a tool's body throws, the program ends with a message
// and an exit code, never by an abort.
#include "platform/runtime/guarded.h"

#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

namespace {

int (*body)() = nullptr;
int call_body(int, char **) {
    return body();
}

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
    plat::set_run_log_file({});
    plat::set_box_echo(true);
}

} // namespace
