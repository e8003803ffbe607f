// Tests of the message hook: a front end draws the box when one is installed; without one the box
// is a line in the run log (UTF-8) and the default answer comes back at once.
#include "platform/runtime/message.h"

#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace plat;

namespace {

struct Recorder : BoxPresenter {
    std::vector<BoxRequest> seen;
    BoxAnswer show_box(const BoxRequest &box) override {
        seen.push_back(box);
        return BoxAnswer::No;
    }
};

} // namespace

TEST(MessageHook, HeadlessWritesTheLogAndTakesTheDefault) {
    const suite::testing::TempTree tree("msglog");
    const fs::path log = tree / "run.log";
    set_run_log_file(log);
    set_box_echo(false);
    BoxRequest box{"Bemerkung",
                   "Datei fehlt:\n\rD:\\PR\x9A"
                   "FUNG",
                   BoxIcon::Error, BoxButtons::YesNo, BoxAnswer::No};
    EXPECT_EQ(message_box(box), BoxAnswer::No);
    EXPECT_EQ(message_box("Kein Projekt vorhanden - Programmstop", "Bemerkung"), BoxAnswer::Ok);
    EXPECT_EQ(suite::testing::slurp(log), "MSGBOX|Bemerkung|Datei fehlt: / D:\\PR\xC3\x9C"
                                          "FUNG\n"
                                          "MSGBOX|Bemerkung|Kein Projekt vorhanden - Programmstop\n");

    Recorder rec;
    set_box_presenter(&rec);
    EXPECT_EQ(message_box("Frage", "Titel", BoxIcon::Question), BoxAnswer::No);
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_EQ(rec.seen[0].text, "Frage");
    EXPECT_EQ(set_box_presenter(nullptr), &rec);
    set_run_log_file({});
    set_box_echo(true);
}
