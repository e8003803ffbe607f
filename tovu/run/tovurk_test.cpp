// The deflection line carried from stage to stage: an empty line in stage 1, the previous stage's
// line later, and a file that cannot be read.
#include "incl/eindat.h"
#include "incl/grube.h"
#include "tovu/program/program_testing.h"
#include "tovu/program/record_items.h"
#include "tovu/run/run.h"
#include "tovu/statics/statics.h"

#include <gtest/gtest.h>

namespace tovu::test {
namespace {

class WaltleTest : public ProgramTree {
protected:
    // "dubieg.dat" with N points as the stage loop writes it: the count, then depth and deflection.
    void write_line(std::int16_t n) {
        ASSERT_EQ(
            plat::channels().open(kWorkUnit, work() / "dubieg.dat",
                                  {plat::OpenMode::Unknown, plat::Form::Binary, plat::Access::Sequential, 0}),
            0);
        RecordWriter out(kWorkUnit, plat::channels());
        ASSERT_EQ(out.record({n}), 0);
        for (int i = 1; i <= n; ++i) {
            float z = 0.5f * i, w = -0.001f * i;
            ASSERT_EQ(out.record({z}), 0);
            ASSERT_EQ(out.record({w}), 0);
        }
        ASSERT_EQ(plat::channels().close(kWorkUnit), 0);
    }
    plat::Arr<float, 200> z{}, w{};
};

TEST_F(WaltleTest, FirstStageHasTheZeroLineLaterStagesThePreviousOne) {
    grube.ZOWA = 0.5f;
    tovucm.IAUS = 1;
    std::int16_t n = 0, st = -1;
    Waltle(RVec(z), RVec(w), n, st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(n, 2);
    EXPECT_FLOAT_EQ(z(1), -0.5f);
    EXPECT_FLOAT_EQ(z(2), 99.0f);
    EXPECT_FLOAT_EQ(w(1), 0.0f);
    EXPECT_FLOAT_EQ(w(2), 0.0f);

    write_line(5);
    tovucm.IAUS = 2;
    Waltle(RVec(z), RVec(w), n, st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(n, 5);
    EXPECT_FLOAT_EQ(z(5), 2.5f);
    EXPECT_FLOAT_EQ(w(5), -0.005f);
}

// The stage loop names Waltle as the source of the previous stage's line for the subgrade iteration
// (the statics cannot call the run themselves).
TEST_F(WaltleTest, StageLoopHandsTheLineToTheSubgradeIteration) {
    set_previous_line(nullptr);
    eindat.NAUS = 0;
    Tovurk();
    EXPECT_EQ(previous_line(), &Waltle);
    set_previous_line(nullptr);
}

TEST_F(WaltleTest, LineThatCannotBeReadGivesNoLine) {
    write_line(5);
    const std::string bytes = slurp(work() / "dubieg.dat");
    struct Row {
        const char *what;
        std::string bytes;
    };
    const Row rows[] = {
        {.what = "cut after three points", .bytes = bytes.substr(0, bytes.size() / 2)},
        {.what = "empty", .bytes = ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        boxes_->boxes.clear();
        spit(work() / "dubieg.dat", r.bytes);
        tovucm.IAUS = 3;
        std::int16_t n = 7, st = 0;
        Waltle(RVec(z), RVec(w), n, st);
        EXPECT_NE(st, 0);
        EXPECT_EQ(n, 0);
        EXPECT_NE(box_texts().find("Lesefehler in Datei dubieg.dat"), std::string::npos) << box_texts();
    }
}

} // namespace
} // namespace tovu::test
