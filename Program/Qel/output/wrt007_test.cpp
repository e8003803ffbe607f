// The result summary over support records held in memory: every line 28 characters with its code in
// columns 16-18 and its value in 20-27, the lines each support gets by its kind, columns and slab
// strip, and the marks of the position entry.
#include "Program/Qel/output/wrt007.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/files/mrvdat_records.h"
#include "Program/Qel/output/results.h"
#include "Program/Qel/output/ruvcom.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace qel {
namespace {

// The force line "(A15,A4,F8.1,A1)" and the moment line "(A19,F8.1,A1)" written out by hand.
std::string value8(double v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%8.1f", v);
    return buf;
}
std::string force(const std::string &label, const std::string &code, double v) {
    return label + code + "[" + value8(v) + "]";
}
std::string moment(const std::string &label, double v) {
    return label + "Mz [" + value8(v) + "]";
}

class Wrt007Test : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        test::reset_blocks();
        reset_output_blocks();
        run_results() = RunResults{};
        run_results().end = ResultFile::whole;
    }
    void support(int m, double rg, double rv, double rmin, double rmax, double smin, double smax) {
        const qel::SupportForceRecord r{.support = m,
                                        .permanent = rg,
                                        .full = rv,
                                        .minimum = rmin,
                                        .maximum = rmax,
                                        .spring_min = smin,
                                        .spring_max = smax};
        run_results().records.push_back(qel::to_record(r));
    }
    void slab(int k, float width) {
        m03.used(++m03.nq) = k;
        m03.type(k) = 1;
        m03.dim(k, 1) = width;
    }
    std::vector<std::string> summary() {
        std::ifstream in(root_ / "d" / "Vemtrax" / "W12" / "D1" / "dat0001.007", std::ios::binary);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            lines.push_back(l);
        }
        return lines;
    }
    msk::ArbiRecord entry_;
};

TEST_F(Wrt007Test, SlabStripOnAHingedAndAFixedSupport) {
    m04.ns = 2;
    m04.type(1) = 0;
    m04.type(2) = 1;
    slab(1, 100);
    m06.state(2) = 4; // reactions under full load
    support(1, 20, 30, 15, 37.5, 0, 0);
    support(2, 22, 33, 16, 40, -8, 12);
    Wrt007(plat::Text<14>("dat0001.003"), entry_);
    const std::vector<std::string> expected = {
        force(" max A   in kN ", "V  ", 37.5), force(" min A   in kN ", "V  ", 15),
        force("     Ag  in kN ", "V  ", 20),   force("     Aq  in kN ", "V  ", 30),
        force(" max A in  kN/m", "Av ", 37.5), force(" min A in  kN/m", "Av ", 15),
        force("     Ag in kN/m", "Av ", 20),   force("     Aq in kN/m", "Av ", 30),
        force(" max B   in kN ", "V  ", 40),   force(" min B   in kN ", "V  ", 16),
        force("     Bg  in kN ", "V  ", 22),   force("     Bq  in kN ", "V  ", 33),
        force(" max B in  kN/m", "Av ", 40),   force(" min B in  kN/m", "Av ", 16),
        force("     Bg in kN/m", "Av ", 22),   force("     Bq in kN/m", "Av ", 33),
        moment(" max Mb  in kNm", 12),         moment(" min Mb  in kNm", -8),
    };
    EXPECT_EQ(summary(), expected);
    for (const std::string &l : expected)
        EXPECT_EQ(l.size(), 28u) << l;
    EXPECT_EQ(entry_.kinds.view()[6], '1');
    EXPECT_EQ(int(entry_.text34.view()[0]), 1 + 2 * 1 + 4 * 1);
    EXPECT_EQ(int(entry_.text34.view()[2]), 23);
}

TEST_F(Wrt007Test, CantileverEndsColumnsAndTwoSlabWidths) {
    // cantilevers at both ends, three supports between them: A (fixed, columns above and below),
    // B (hinged), C (fixed, no column); slabs of 100 and 150 cm: no values per metre
    m04.ns = 5;
    const int types[] = {2, 1, 0, 1, 2};
    for (int m = 1; m <= 5; ++m)
        m04.type(m) = types[m - 1];
    m04.col_code(2) = 3;
    m04.above_h(2) = m04.below_h(2) = 3;
    m04.above_d1(2) = m04.below_d1(2) = m04.above_d2(2) = m04.below_d2(2) = 30;
    m04.above_fix(2) = m04.below_fix(2) = 1;
    slab(1, 100);
    slab(2, 150);
    m06.state(2) = 3;
    for (int m = 1; m <= 5; ++m)
        support(m, 10 * m, 11 * m, 9 * m, 12 * m, -20, 30);
    Wrt007(plat::Text<14>("dat0001.003"), entry_);
    // equal columns share the spring moments half and half; the column above turns by -S, each pair
    // smaller first
    const std::vector<std::string> expected = {
        force(" max A   in kN ", "V  ", 24), force(" min A   in kN ", "V  ", 18),
        force("     Ag  in kN ", "V  ", 20), moment(" min Mau in kNm", -20.0 / 2),
        moment(" max Mau in kNm", 30.0 / 2), moment(" min Mao in kNm", -30.0 / 2),
        moment(" max Mao in kNm", 20.0 / 2), force(" max B   in kN ", "V  ", 36),
        force(" min B   in kN ", "V  ", 27), force("     Bg  in kN ", "V  ", 30),
        force(" max C   in kN ", "V  ", 48), force(" min C   in kN ", "V  ", 36),
        force("     Cg  in kN ", "V  ", 40), moment(" max Mc  in kNm", 30),
        moment(" min Mc  in kNm", -20),
    };
    EXPECT_EQ(summary(), expected);
    EXPECT_EQ(int(entry_.text34.view()[0]), 1 + 4 * 1);
}

TEST_F(Wrt007Test, ResultsStoppingInTheDecisivePointsRemoveTheOldSummary) {
    m04.ns = 2;
    run_results().records.push_back(qel::to_record(qel::DesignPointRecord{}));
    run_results().end = ResultFile::cut;
    spit(root_ / "d" / "Vemtrax" / "W12" / "D1" / "dat0001.007", "an earlier run\r\n");
    Wrt007(plat::Text<14>("dat0001.003"), entry_);
    EXPECT_FALSE(std::filesystem::exists(root_ / "d" / "Vemtrax" / "W12" / "D1" / "dat0001.007"));
    EXPECT_NE(entry_.kinds.view()[6], '1');
}

} // namespace
} // namespace qel
