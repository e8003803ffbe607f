// Tests of the binding-tree test: the binding file of a position against the load stores of the
// positions it binds, each answer with the paths it names, and a binding set held open meanwhile.
#include "platform/outside/projtree.h"

#include "platform/outside/outside_run.h"
#include "platform/outside/pentavo.h"

#include "platform/runtime/host_path.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

namespace fs = std::filesystem;
using namespace plat;

namespace {

// Ends with a backslash because stems and names are appended directly. CheckTree takes the folder
// from the binding file's path in the same form, so expected and returned paths compare as plain
// strings.
const std::string kFolder = "D:\\VEMTRAX\\W3\\D1\\";

// Positions 1 to 3 of the project; position n's binding file, store and stem.
std::string file(int n, const char *kind) {
    // The three fixed zeros allow a single digit only, so n must stay within 1 to 9.
    return kFolder + "dat000" + std::to_string(n) + kind;
}

// One entry for bindings() to write. The position may be a listed name or a stem such as dat0001,
// since both are resolved to the same store.
struct Bind {
    int number;           // > 0 linked, < 0 taken over once
    std::string position; // the bound position's name as the binding holds it
    double value = 0.0;   // the value taken over
};

// Builds a project of three positions in which TRAEGER n owns the files dat000n. Tests lay out
// stores and binding files with store() and bindings(), then ask CheckTree about one binding file.
// Both helpers go through the library's own writing calls, so the files have the form that
// CheckTree reads.
class ProjtreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_outside_run();
        // Also removes an answer installed by set_tree_answer, which would otherwise replace the
        // real check in later tests.
        reset_projtree();
        fs::create_directories(folder());
        set_suite_config(parse_suite_config("[drives]\nD=" + (root_ / "d").string() + "\n"));
        std::string plann;
        for (const char *n : {"TRAEGER 1", "TRAEGER 2", "TRAEGER 3"}) {
            std::string row(400, ' ');
            row.replace(345, std::string(n).size(), n);
            row.replace(361, 5, "Q.065");
            plann += row;
        }
        suite::testing::spit(folder() / "PLANN", plann);
    }
    void TearDown() override {
        reset_outside_run();
        reset_projtree();
        set_suite_config({});
    }
    fs::path folder() const { return root_ / "d" / "VEMTRAX" / "W3" / "D1"; }

    // The store of a position with support 1, load 0, one reaction: with the value, or names only.
    static void store(int n, bool values, double value = 0.0) {
        int h = 0;
        // Two supports are needed for index 1, the one that each binding from bindings() reads.
        ASSERT_EQ(LoadAllocData(values ? 1 : 0, 2, 1, h), 0);
        ASSERT_EQ(LoadAllocReaction(1, 0, 1, h), 0);
        // Accepted even in a store without values. The value is then not written to the file, so
        // the store offers a binding nothing.
        ASSERT_EQ(LoadSetReactionValue(1, 0, 0, value, h), 0);
        ASSERT_EQ(LoadSerializeData(0, file(n, ".017"), h), 0);
        LoadFreeData(h);
    }
    // The binding file of position n, every binding on support 1, load 0, reaction 0.
    static void bindings(int n, const std::vector<Bind> &list) {
        int count = int(list.size());
        ASSERT_EQ(InitBindData(file(n, ".016"), 0, count), 0);
        for (std::size_t i = 0; i < list.size(); ++i) {
            BindRecord r{};
            // Number, support, load and reaction, which the check reads as four int32 at offsets
            // 12, 16, 20 and 24. The value taken over follows separately at offset 40.
            const std::int32_t words[4] = {list[i].number, 1, 0, 0};
            std::memcpy(r.data() + 12, words, sizeof words);
            std::memcpy(r.data() + 40, &list[i].value, sizeof(double));
            ASSERT_EQ(SetIBindStructData(int(i), r), 0);
            ASSERT_EQ(SetIPathName(int(i), list[i].position), 0);
        }
        // Must come before the release below, since until then the entries exist only in the open
        // set.
        ASSERT_EQ(LoadBindSerializeData(0), 0);
        LoadBindFree();
    }

    suite::testing::TempTree tree_{"projtree"};
    const fs::path &root_ = tree_.root();
};

} // namespace

TEST_F(ProjtreeTest, EachStateOfTheBoundStoresGivesItsAnswer) {
    struct Case {
        const char *what;
        std::vector<Bind> binds;
        int source_store; // 0 none, 1 names only, 2 with the value 42.5
        std::int16_t status;
        std::string first = {}, second = {};
    };
    const std::string p = file(2, ".016"), source = file(1, ".017");
    // The order of the checks decides several cases. A self-link gives -12 before its missing
    // store could give -11. A stale value, 40.0 against 42.5, is only remembered while the loop
    // goes on, so a later link to an uncalculated source wins with -11.
    const std::vector<Case> cases = {
        {.what = "no binding file", .binds = {}, .source_store = 2, .status = 0},
        {.what = "linked, source never calculated",
         .binds = {{1, "TRAEGER 1"}},
         .source_store = 0,
         .status = -11,
         .first = source,
         .second = p},
        {.what = "linked, source saved since",
         .binds = {{1, "dat0001"}},
         .source_store = 1,
         .status = -11,
         .first = source,
         .second = p},
        {.what = "linked, source with values", .binds = {{1, "TRAEGER 1"}}, .source_store = 2, .status = 0},
        {.what = "taken over, the same value",
         .binds = {{-1, "TRAEGER 1", 42.5}},
         .source_store = 2,
         .status = 0},
        {.what = "taken over, the source changed",
         .binds = {{-1, "TRAEGER 1", 40.0}},
         .source_store = 2,
         .status = -13,
         .first = source,
         .second = p},
        {.what = "taken over, the source saved since",
         .binds = {{-1, "TRAEGER 1", 40.0}},
         .source_store = 1,
         .status = 0},
        {.what = "a stale value and a source to calculate",
         .binds = {{-1, "TRAEGER 1", 40.0}, {2, "TRAEGER 3"}},
         .source_store = 2,
         .status = -11,
         .first = file(3, ".017"),
         .second = p},
        {.what = "bound position not in the project",
         .binds = {{1, "TRAEGER 9"}},
         .source_store = 2,
         .status = -10,
         .first = kFolder + "TRAEGER 9",
         .second = p},
        {.what = "linked to itself",
         .binds = {{1, "TRAEGER 2"}},
         .source_store = 2,
         .status = -12,
         .first = file(2, ".017"),
         .second = p},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what an earlier case left. dat0003.017 must be absent for the case that expects
        // position 3 to be calculated first.
        for (const char *f : {"dat0001.017", "dat0002.016", "dat0003.017"})
            fs::remove(folder() / f);
        // With 0 no file is written. A missing store loads as the empty one and counts as holding
        // no values, the same as a store with names only.
        if (c.source_store != 0)
            store(1, c.source_store == 2, 42.5);
        // Without bindings the file stays absent, which reads as an empty set and gives status 0.
        if (!c.binds.empty())
            bindings(2, c.binds);
        // Filled beforehand so that the cases with status 0 prove that both texts are cleared.
        std::string first = "alt", second = "alt";
        // The added null is cut off before the path is used, so the returned paths do not contain
        // it.
        EXPECT_EQ(CheckTree(p + '\0', first, second), c.status);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

TEST_F(ProjtreeTest, LinkedBindingsThatComeRoundAgainAreACircle) {
    // Neither store has values, so without the circle check the answer would be -11. The circle is
    // looked for before the store is read.
    store(1, false);
    store(2, false);
    bindings(2, {{1, "TRAEGER 1"}});
    // The walk skips the first entry, a value taken over, and must go on to the second, which
    // leads back to position 2.
    bindings(1, {{-1, "TRAEGER 3"}, {1, "TRAEGER 2"}});
    std::string first, second;
    EXPECT_EQ(CheckTree(file(2, ".016"), first, second), -12) << "not a deferral that never ends";
    // Names the store bound directly by the tested position, not the one where the circle closes.
    EXPECT_EQ(first, file(1, ".017"));

    bindings(1, {{-1, "TRAEGER 2"}}); // a value taken over once closes no circle
    EXPECT_EQ(CheckTree(file(2, ".016"), first, second), -11);
}

TEST_F(ProjtreeTest, UnreadableFilesAreRefusedByName) {
    // These 11 bytes start with the right mark but are shorter than the 12-byte header. The
    // binding file itself is then the one named.
    suite::testing::spit(folder() / "dat0002.016", "VBND kaputt");
    std::string first, second;
    EXPECT_EQ(CheckTree(file(2, ".016"), first, second), -4);
    EXPECT_EQ(first, file(2, ".016"));

    bindings(2, {{1, "TRAEGER 1"}});
    // The binding file is valid again, so the failure moves on to the store, whose version number
    // is not the expected 1.
    suite::testing::spit(folder() / "dat0001.017", "VEMSTORE 9\n");
    EXPECT_EQ(CheckTree(file(2, ".016"), first, second), -4);
    EXPECT_EQ(first, file(1, ".017"));

    // The source has values but no longer the reaction the load reads.
    int h = 0;
    // One support means only index 0 exists, while the binding reads support 1. For a linked load
    // this gives -4; a value taken over would stand.
    ASSERT_EQ(LoadAllocData(1, 1, 1, h), 0);
    ASSERT_EQ(LoadSerializeData(0, file(1, ".017"), h), 0);
    LoadFreeData(h);
    EXPECT_EQ(CheckTree(file(2, ".016"), first, second), -4);
}

TEST_F(ProjtreeTest, ABindingSetHeldOpenAndATestAnswerAreKept) {
    bindings(1, {{1, "TRAEGER 3"}});
    bindings(2, {{1, "TRAEGER 1"}});
    int count = 0;
    // Opens position 1's set and keeps it open. The check below reads the files of positions 2, 1
    // and 3 through the same shared set, so it has to put this one back.
    ASSERT_EQ(InitBindData(file(1, ".016"), 1, count), 0);
    ASSERT_EQ(LoadBindSerializeData(1), 0);
    std::string first, second;
    EXPECT_EQ(CheckTree(file(2, ".016"), first, second), -11);
    std::string path;
    ASSERT_EQ(GetIPathName(0, path), 0);
    // Had the set not been restored, this entry would be gone or come from another file; position
    // 2's would read TRAEGER 1.
    EXPECT_EQ(path, "TRAEGER 3");
    LoadBindFree();

    set_tree_answer([](std::string_view, std::string &f, std::string &) {
        f = "gesetzt";
        return std::int16_t(-13);
    });
    // The files still call for -11, so -13 shows that the installed answer is used instead of the
    // check.
    EXPECT_EQ(CheckTree(file(2, ".016"), first, second), -13);
    EXPECT_EQ(first, "gesetzt");
}

// Position 3 takes a load from 2, which takes one from 1: a change of 1 reaches 3 through 2.
TEST_F(ProjtreeTest, AChangeTwoPositionsBackIsCalculatedFirst) {
    struct Case {
        const char *what;
        bool values_1; // position 1's store holds values
        int newer;     // the store written last: 1 or 2
        std::int16_t status;
        std::string first = {};
    };
    const std::vector<Case> cases = {
        {.what = "both calculated in order", .values_1 = true, .newer = 2, .status = 0},
        {.what = "1 saved since", .values_1 = false, .newer = 2, .status = -11, .first = file(1, ".017")},
        {.what = "1 calculated again after 2",
         .values_1 = true,
         .newer = 1,
         .status = -11,
         .first = file(2, ".017")},
    };
    // Bindings are written once, because the cases differ only in the stores and their times.
    bindings(2, {{1, "TRAEGER 1"}});
    bindings(3, {{1, "TRAEGER 2"}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        store(1, c.values_1, 10.0);
        store(2, true, 20.0);
        // The times are set by hand because two stores written in quick succession may get equal
        // stamps, and only a strictly later source counts as newer. With newer = 1, store 2 is
        // dated 60 seconds before store 1, so position 2 must be calculated first.
        const auto now = fs::file_time_type::clock::now();
        const fs::path older = folder() / (c.newer == 1 ? "dat0002.017" : "dat0001.017");
        const fs::path newer = folder() / (c.newer == 1 ? "dat0001.017" : "dat0002.017");
        fs::last_write_time(older, now - std::chrono::seconds(60));
        fs::last_write_time(newer, now);
        std::string first = "alt", second = "alt";
        EXPECT_EQ(CheckTree(file(3, ".016"), first, second), c.status);
        // Names the position to start with: 1 when it has no values, 2 when it has merely fallen
        // behind 1.
        EXPECT_EQ(first, c.first);
    }
}
