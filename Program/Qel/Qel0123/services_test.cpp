// Tests of the framework services the beam modules reach: a bound load is read from the binding
// table, and a bound load whose position exported nothing stops the run instead of being used.
#include "Program/Qel/Qel0123/services.h"

#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/testing/shell_testing.h"
#include "incl/loadbind.h"
#include "incl/qwmeta.h"
#include "platform/outside/pentavo.h"
#include "platform/runtime/program_end.h"

namespace {

class BeamBinding : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        std::string row(400, ' ');
        row.replace(345, 9, "STUETZE 1");
        spit(project() / "PLANN", row);
        msk::Lwinit(0, 2, 1, 1);
        auto &c = msk::loadbind.cells[0];
        msk::set_rec_int(c, msk::BindField::number, 1);
        msk::set_rec_real(c, msk::BindField::factor, 2.0);
        msk::loadbind.names[0] = std::string("STUETZE 1") + '\0';
    }
};

} // namespace

TEST_F(BeamBinding, BoundLoadFromTheExportingPosition) {
    int h = 0;
    ASSERT_EQ(plat::LoadAllocData(1, 1, 1, h), 0);
    plat::LoadAllocReaction(0, 0, 1, h);
    plat::LoadSetReactionValue(0, 0, 0, 17.5, h);
    ASSERT_EQ(plat::LoadSerializeData(0, "D:\\VEMTRAX\\W12\\D1\\dat0001.017", h), 0);
    plat::LoadFreeData(h);
    double v = 0.0;
    qel::bound_value(v, 1, 1, 1);
    EXPECT_DOUBLE_EQ(v, 2.0 * 17.5);
    double unbound = 3.0;
    qel::bound_value(unbound, 2, 1, 1);
    EXPECT_DOUBLE_EQ(unbound, 3.0);
}

TEST_F(BeamBinding, BoundLoadWithoutExportStopsTheRun) {
    double v = 0.0;
    EXPECT_THROW(qel::bound_value(v, 1, 1, 1), plat::ProgramEnd);
    EXPECT_EQ(slurp(root_ / "chain.log"), "PM-FRONT\n") << "on to the project manager";
    ASSERT_EQ(boxes_->boxes.size(), 1u);
    EXPECT_NE(boxes_->boxes[0].text.find("nicht vorhanden"), std::string::npos);
    EXPECT_FALSE(msk::loadbind.allocated); // released without saving
}

// A failure ends the run through the framework's chaining, which itself ends the program: the
// reason of the failure must come with that end (the run log records it), towards the batch
// controller in a batch run and the project manager otherwise.
TEST_F(BeamBinding, FailureKeepsItsReasonThroughTheChaining) {
    struct Case {
        int output_mode;
        const char *chained; // what the program end names
        const char *log;     // what the shell did
    };
    for (const Case c : {Case{.output_mode = 2, .chained = "STAPEL", .log = ""},
                         Case{.output_mode = 0, .chained = "", .log = "PM-FRONT\n"}}) {
        msk::qwmeta.wert(3) = c.output_mode;
        std::filesystem::remove(root_ / "chain.log");
        try {
            qel::end_after_failure("Eingabedatei nicht lesbar");
            ADD_FAILURE() << "end_after_failure returned";
        } catch (const plat::ProgramEnd &end) {
            EXPECT_EQ(end.next_program, c.chained);
            EXPECT_EQ(end.reason, "Eingabedatei nicht lesbar");
        }
        EXPECT_EQ(slurp(root_ / "chain.log"), c.log);
        plat::clear_pending_chain();
    }
    msk::qwmeta.wert(3) = 0;
}
