// Tests of the batch print's page store and the input-lists dialog of a batch print run.
#include "platform/outside/tessal.h"

#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/window/headless.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <optional>

using namespace plat;

namespace {

class PageStore : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.emplace("pages");
        std::filesystem::create_directories(tree_->root() / "c" / "vemtrax" / "p1w");
        set_suite_config(
            parse_suite_config("[drives]\nC=" + (tree_->root() / "c").string() + "\n[system]\ndrive=C\n"));
    }
    void TearDown() override {
        set_suite_config({});
        tree_.reset();
    }
    std::optional<suite::testing::TempTree> tree_;
};

} // namespace

TEST_F(PageStore, StoredPagesAreReadBack) {
    int sw = 7, nr = 7;
    ASSERT_EQ(RW_Page_dbs(1, sw, nr), 0); // nothing stored yet
    EXPECT_EQ(sw, 0);
    EXPECT_EQ(nr, 0);
    sw = 1;
    nr = 12;
    ASSERT_EQ(RW_Page_dbs(0, sw, nr), 0);
    sw = nr = 0;
    ASSERT_EQ(RW_Page_dbs(1, sw, nr), 0);
    EXPECT_EQ(sw, 1);
    EXPECT_EQ(nr, 12);
    struct Bad {
        int sw, nr;
    } bad[] = {{.sw = 10, .nr = 1}, {.sw = 1, .nr = 10000}, {.sw = -1, .nr = 1}};
    for (Bad b : bad)
        EXPECT_EQ(RW_Page_dbs(0, b.sw, b.nr), -1) << b.sw << " " << b.nr; // wider than the page fields
    ASSERT_EQ(RW_Page_dbs(1, sw, nr), 0);
    EXPECT_EQ(nr, 12); // the stored pages stay
}

TEST_F(PageStore, InputListsDialogIsNoted) {
    const auto log = tree_->root() / "run.log";
    set_run_log_file(log);
    HeadlessFrontEnd front;
    Create_Listen_der_Eingabe_Dialog("065", std::string("DECKE 1") + std::string(10, '\0'));
    set_run_log_file({});
    const auto t = front.window().transcript();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), "LISTEN|065|DECKE 1");
    // The run log says so too, for a run that nobody watches.
    EXPECT_NE(suite::testing::slurp(log).find("LISTEN|065|DECKE 1"), std::string::npos);
}
