// The record plan of the stage result file: each row kind is written in the record layout of the
// file, written out here by hand (code, count, the head moment of section 4, the reals of a row in
// their order, the number and letter of a support entry, the extremes after the design points), and
// comes back whole from its records.
#include "tovu/program/ergebn.h"

#include "tovu/program/program_testing.h"

#include <gtest/gtest.h>

#include <variant>

namespace tovu::test {
namespace {

// One framed record of the layout: reals, a 16-bit integer or a letter.
using Layout = std::variant<std::vector<float>, std::int16_t, char>;

struct Case {
    const char *name;
    ErgSection section;
    std::vector<Layout> records;
};

ErgSection subgrade_section() {
    ErgSection s;
    s.code = 1;
    s.subgrade = {{.modulus = 1, .limit_side1 = 2, .limit_side2 = 3, .pressure = 4, .depth = 5},
                  {.modulus = 6, .limit_side1 = 7, .limit_side2 = 8, .pressure = 9, .depth = 10}};
    return s;
}

ErgSection pressure_section() {
    ErgSection s;
    s.code = 2;
    s.pressures = {{.depth = 1,
                    .earth = 2,
                    .water = 3,
                    .group1 = 4,
                    .group2 = 5,
                    .group3 = 6,
                    .group4 = 7,
                    .resistance = 8}};
    return s;
}

ErgSection design_section() {
    ErgSection s;
    s.code = 3;
    s.design = {
        {.hdrucu = 1, .hdrucn = 2, .moment = 3, .normal = 4, .shear = 5, .deflection = 6, .depth = 7}};
    s.extremes = {.max_moment = {.m = 11, .n = 12, .q = 13},
                  .max_shear = {.m = 15, .n = 16, .q = 14},
                  .min_moment = {.m = 17, .n = 18, .q = 19},
                  .min_shear = {.m = 21, .n = 22, .q = 20}};
    return s;
}

ErgSection support_section() {
    ErgSection s;
    s.code = 4;
    s.head_moment = -2.5f;
    s.supports = {{.preload = 1,
                   .force = 2,
                   .displacement_at_preload = 3,
                   .displacement = 4,
                   .level = 5,
                   .number = 7,
                   .letter = 'A'},
                  {.preload = -3.3e38f,
                   .force = 6,
                   .displacement_at_preload = 8,
                   .displacement = 9,
                   .level = 10,
                   .number = -32767,
                   .letter = 'F'}};
    return s;
}

class ErgRecordsTest : public ProgramTree {
protected:
    void open(const char *name, plat::OpenMode mode) {
        ASSERT_EQ(plat::channels().open(kWorkUnit, work() / name,
                                        {mode, plat::Form::Binary, plat::Access::Sequential, 0}),
                  0);
    }
    // The file of the layout's records, each framed by the run time alone.
    std::string layout_file(const std::vector<Layout> &records) {
        std::filesystem::remove(work() / "layout.dat");
        open("layout.dat", plat::OpenMode::Unknown);
        for (const Layout &r : records) {
            plat::RecordOut out;
            if (const auto *reals = std::get_if<std::vector<float>>(&r))
                for (float v : *reals)
                    out.f32(v);
            else if (const auto *number = std::get_if<std::int16_t>(&r))
                out.i16(*number);
            else
                out.text(std::string_view(&std::get<char>(r), 1), 1);
            EXPECT_EQ(plat::channels().write_record(kWorkUnit, out), 0);
        }
        plat::channels().close(kWorkUnit);
        return suite::testing::slurp(work() / "layout.dat");
    }
    std::string written(ErgSection s) {
        std::filesystem::remove(work() / "plan.dat");
        open("plan.dat", plat::OpenMode::Unknown);
        EXPECT_EQ(write_erg_section(kWorkUnit, s), 0);
        plat::channels().close(kWorkUnit);
        return suite::testing::slurp(work() / "plan.dat");
    }
};

TEST_F(ErgRecordsTest, EveryRowKindLiesInTheFileLayoutAndComesBackWhole) {
    const Case cases[] = {
        {"subgrade points",
         subgrade_section(),
         {std::int16_t{1}, std::int16_t{2}, std::vector<float>{1, 2, 3, 4, 5},
          std::vector<float>{6, 7, 8, 9, 10}}},
        {"pressure diagrams",
         pressure_section(),
         {std::int16_t{2}, std::int16_t{1}, std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}}},
        // (max M, its N, its Q), (max Q, its M, its N), (min M, its N, its Q), (min Q, its M, its N)
        {"design points",
         design_section(),
         {std::int16_t{3}, std::int16_t{1}, std::vector<float>{1, 2, 3, 4, 5, 6, 7},
          std::vector<float>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}}},
        {"supports",
         support_section(),
         {std::int16_t{4}, std::int16_t{2}, std::vector<float>{-2.5f}, std::vector<float>{1, 2, 3, 4, 5},
          std::int16_t{7}, 'A', std::vector<float>{-3.3e38f, 6, 8, 9, 10}, std::int16_t{-32767}, 'F'}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = written(c.section);
        EXPECT_TRUE(bytes == layout_file(c.records)) << "the records differ from the layout";

        open("plan.dat", plat::OpenMode::Old);
        ErgSection back, after;
        EXPECT_EQ(read_erg_section(kWorkUnit, back), 0);
        EXPECT_EQ(read_erg_section(kWorkUnit, after), plat::kIoEof) << "the section read whole";
        plat::channels().close(kWorkUnit);
        EXPECT_TRUE(back == c.section) << "a field read back differs";
        EXPECT_TRUE(written(back) == bytes);
    }
}

// A count beyond the largest a section holds is refused before its rows are read.
TEST_F(ErgRecordsTest, ACountBeyondTheBoundIsAReadError) {
    layout_file({std::int16_t{2}, std::int16_t{kMaxErgRows + 1}});
    open("layout.dat", plat::OpenMode::Old);
    ErgSection s;
    EXPECT_EQ(read_erg_section(kWorkUnit, s), kInputCountBeyondBound);
    plat::channels().close(kWorkUnit);
}

} // namespace
} // namespace tovu::test
