// Load-transfer export: which supports are exported and how they are named, the load cases with
// option 2, the stored reactions against the result's arrays, where the store goes, and the
// failures that write nothing.
#include "Program/Qel/Qel0123/pentavo.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "incl/compos.h"
#include "incl/lwcom.h"
#include "platform/outside/pentavo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel {
namespace {

class PentavoTest : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        test::reset_blocks();
        reset_lwcom();
        log_.emplace();
        load_transfer_switch = 1;
        msk::compos.posnr = 3;
    }
    void TearDown() override {
        log_.reset();
        ShellTree::TearDown();
    }
    void supports(const std::vector<int> &types) {
        m04.ns = static_cast<int>(types.size());
        for (int t = 1; t <= m04.ns; ++t)
            m04.type(t) = types[static_cast<std::size_t>(t - 1)];
    }
    struct Store {
        std::vector<std::string> supports, loads;
        int handle = 0;
    };
    // Reads a store (a legacy path) back through the outside library.
    static Store read_store(const std::string &legacy, int supports, int loads) {
        Store s;
        EXPECT_EQ(plat::LoadSerializeData(1, legacy, s.handle), 0);
        std::string name;
        for (int i = 0; i < supports; ++i) {
            EXPECT_GT(plat::LoadGetSupportName(i, name, s.handle), 0);
            s.supports.push_back(std::string(plat::trim(name)));
        }
        for (int l = 0; l < loads; ++l) {
            EXPECT_GT(plat::LoadGetLoadName(l, name, s.handle), 0);
            s.loads.push_back(std::string(plat::trim(name)));
        }
        return s;
    }
    std::optional<test::HookLog> log_;
};

TEST_F(PentavoTest, NamesOnlySkipTheCantileverEndAndGoToTheWorkCopy) {
    supports({2, 0, 0, 3});
    m06.state(2) = 3; // support forces for full load off
    int flag = 0;
    pentavo(flag);
    Store s = read_store("Arb17", 3, 1);
    EXPECT_EQ(s.supports, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(s.loads, (std::vector<std::string>{"Ag"}));
    std::string none;
    EXPECT_LT(plat::LoadGetSupportName(3, none, s.handle), 0) << "exactly three supports";
    int word = 0;
    std::string reaction;
    double value = 7.0;
    for (int sup = 0; sup < 3; ++sup) {
        EXPECT_EQ(plat::load_store_reactions(sup, 0, s.handle), 1);
        EXPECT_GT(plat::LoadGetReactionName(sup, 0, 0, word, reaction, s.handle), 0);
        EXPECT_EQ(plat::trim(reaction), "Fz");
        EXPECT_NE(plat::LoadGetReactionValue(sup, 0, 0, value, s.handle), 0) << "no values stored";
    }
    plat::LoadFreeData(s.handle);
    EXPECT_FALSE(std::filesystem::exists(project() / "dat0003.017"));
}

TEST_F(PentavoTest, ReactionsOfFourLoadCasesBetweenTwoCantilevers) {
    supports({2, 0, 1, 0, 2});
    m06.state(2) = 4;
    // Beam supports 2..4 become store supports A..C.
    // aq: the reaction under full load, stored as "Aq" whole; the extremes less the permanent one.
    const float ag[] = {0, 40.0f, 62.5f, 31.0f, 0}, aq[] = {0, 52.0f, 82.5f, 40.5f, 0};
    const float mina[] = {0, 55.0f, 70.0f, 28.0f, 0}, maxa[] = {0, 80.0f, 101.5f, 44.0f, 0};
    for (int t = 1; t <= 5; ++t) {
        lwcom.ag(t) = ag[t - 1];
        lwcom.aq(t) = aq[t - 1];
        lwcom.mina(t) = mina[t - 1];
        lwcom.maxa(t) = maxa[t - 1];
    }
    int flag = 1;
    pentavo(flag);
    Store s = read_store("D:\\VEMTRAX\\W12\\D1\\dat0003.017", 3, 4);
    EXPECT_EQ(s.supports, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(s.loads, (std::vector<std::string>{"Ag", "Aq", "min Ap = minA-Ag", "max Ap = maxA-Ag"}));
    for (int sup = 0; sup < 3; ++sup) {
        const int t = sup + 2;
        const double want[] = {ag[t - 1], aq[t - 1], double(mina[t - 1]) - ag[t - 1],
                               double(maxa[t - 1]) - ag[t - 1]};
        for (int l = 0; l < 4; ++l) {
            double value = 0.0;
            EXPECT_EQ(plat::LoadGetReactionValue(sup, l, 0, value, s.handle), 0);
            EXPECT_DOUBLE_EQ(value, want[l]) << "support " << sup << " load case " << l;
        }
    }
    // Support A by hand: "Aq" is the whole reaction under full load, as the listing's "A voll"; the
    // pairing g <- Ag, p <- max Ap gives back the greatest reaction, the permanent load once.
    double a[4] = {};
    for (int l = 0; l < 4; ++l)
        plat::LoadGetReactionValue(0, l, 0, a[l], s.handle);
    EXPECT_DOUBLE_EQ(a[1], 52.0);
    EXPECT_DOUBLE_EQ(a[2], 55.0 - 40.0);
    EXPECT_DOUBLE_EQ(a[0] + a[3], 80.0);
    plat::LoadFreeData(s.handle);
    EXPECT_FALSE(std::filesystem::exists(work() / "Arb17"));
}

TEST_F(PentavoTest, ARunBoundToNoPositionWritesNothingAndTheWindowSaysSo) {
    msk::compos.posnr = 0;
    supports({0, 0});
    for (int flag : {0, 1}) {
        int f = flag;
        pentavo(f);
    }
    EXPECT_FALSE(std::filesystem::exists(work() / "Arb17"));
    EXPECT_FALSE(std::filesystem::exists(project() / "dat0000.017"));
    ASSERT_EQ(log_->window().size(), 2u);
    EXPECT_NE(log_->window()[0].find("Keine Position"), std::string::npos);
    EXPECT_TRUE(boxes_->boxes.empty());
}

// The output program reads its input without binding the load transfer; its export goes out all the
// same, and a later run replaces the whole store through a new file beside it.
TEST_F(PentavoTest, TheResultStoreIsReplacedWholeThroughANewFile) {
    load_transfer_switch = 0;
    supports({0, 0, 0, 0});
    m06.state(2) = 1;
    lwcom.ag(1) = 11.0f;
    int flag = 1;
    pentavo(flag);
    supports({0, 0});
    m06.state(2) = 3;
    lwcom.ag(1) = 22.0f;
    pentavo(flag);
    Store s = read_store("D:\\VEMTRAX\\W12\\D1\\dat0003.017", 2, 1);
    std::string none;
    EXPECT_LT(plat::LoadGetSupportName(2, none, s.handle), 0) << "no support of the earlier store is left";
    EXPECT_LT(plat::LoadGetLoadName(1, none, s.handle), 0) << "nor its load cases";
    double value = 0.0;
    EXPECT_EQ(plat::LoadGetReactionValue(0, 0, 0, value, s.handle), 0);
    EXPECT_DOUBLE_EQ(value, 22.0);
    plat::LoadFreeData(s.handle);
    std::vector<std::string> files;
    for (const auto &e : std::filesystem::directory_iterator(project()))
        files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"dat0003.017"}) << "no new file left beside the store";
    EXPECT_TRUE(log_->window().empty());
}

TEST_F(PentavoTest, AStoreThatCannotBeWrittenShowsStepSeven) {
    supports({0, 0, 0});
    set_folder(2, "Q:\\NIRGENDS\\"); // a drive the configuration does not name
    int flag = 1;
    pentavo(flag);
    ASSERT_EQ(boxes_->boxes.size(), 1u);
    EXPECT_EQ(boxes_->boxes[0].caption, "Error by Loadtransfer");
    EXPECT_EQ(boxes_->boxes[0].text, "Error \"7\"\n\rFile cannot be open!");
}

} // namespace
} // namespace qel
