// Checks of the sheet-pile profile files, the choice check and the stress design: the reader's edge
// cases on a small profile file written by the test, the shipped files read back whole, and the
// stresses against the hand formula sigma = N/A + M/W + N u/W with u scaled by the stiffness ratio.
#include "incl/quesp.h"
#include "incl/spund.h"
#include "tovu/design/blocks.h"
#include "tovu/design/sheetpile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>

using namespace tovu;
namespace fs = std::filesystem;

namespace {

// Runs a test in a folder of its own that holds the given profile files.
class SheetPileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("spund_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        fs::current_path(dir_);
        reset_design_blocks();
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    static void write(const char *name, const std::string &text) {
        std::ofstream(name, std::ios::binary) << text;
    }
    static void copy_shipped(const char *name) {
        const char *env = std::getenv("SUITE_SOURCE_DIR");
        const fs::path root =
            env ? fs::path(env) : fs::path(__FILE__).parent_path().parent_path().parent_path();
        fs::copy_file(root / "data" / name, name);
    }
    fs::path old_, dir_;
};

// Two classes, two groups; class A carries variants 1 and 4 in both groups, class B only variant 1.
const char *SMALL = "    2    2\r\n"
                    "Alpha\r\nBeta\r\n"
                    "Z-Form\r\nU-Form\r\n"
                    "3 1\r\n"
                    "9 9 1\r\n"
                    "A Z P001 600 400 10 9 1 2 3 4 5 6 7 8 9\r\n"
                    " 100 200 1.3 2000 2300 1100 40000 14 -\r\n"
                    "A   P002 600 - 10 9 1 2 3 4 5 6 7 8 9\r\n"
                    " 110 - 1.3 2500 2800 1400 50000\r\n"
                    "A U P0031 500 300 8 7 1 2 3 4 5 6 7 8 9\r\n"
                    " 90 150 1.2 800 900 450 12000 9 -\r\n"
                    "Zusatzzeile des dritten Profils\r\n"
                    "B Z P004 500 200 8 7 80 120 1.1 600 700 350 6000 7 -\r\n";

} // namespace

TEST_F(SheetPileFiles, ReaderEdgeCases) {
    write("spupro.dat", SMALL);
    Readsp(4, 0, 0);
    ASSERT_EQ(spund.ispanz, 4);
    EXPECT_EQ(spund.nf, 2);
    EXPECT_EQ(spund.NUP(1, 2), 9);
    EXPECT_EQ(spund.p2(2).str(), "Z"); // a blank group column repeats the group before
    EXPECT_EQ(spund.p3(2).str(), "P002");
    EXPECT_EQ(spund.RQ(2, 2), -1.0f); // "-" leaves the value not given, the next token goes on
    EXPECT_EQ(spund.RQ(2, 3), 10.0f);
    EXPECT_EQ(spund.RQ(1, 6), 200.0f); // variant 4 from its own line
    EXPECT_EQ(spund.RQ(1, 11), 40000.0f);
    EXPECT_EQ(spund.RQ(2, 6), -1.0f);
    EXPECT_EQ(spund.RQ(2, 12), -1.0f);    // a short line leaves the rest not given
    EXPECT_EQ(spund.p3(3).str(), "P003"); // the "1" after the designation marks the additional line
    EXPECT_EQ(spund.HEBEZ.trimmed(), "Zusatzzeile des dritten Profils");
    EXPECT_EQ(spund.RQ(4, 6), -1.0f); // class B has no variant 4: its values stay not given
    EXPECT_EQ(spund.RQ(4, 1), 500.0f);

    spund.ispanz = 77; // a last-profile number stops there and keeps the count
    Readsp(4, 0, 2);
    EXPECT_EQ(spund.ispanz, 77);
    EXPECT_EQ(spund.RQ(3, 1), -1.0f);
}

TEST_F(SheetPileFiles, MissingFileGivesAnEmptyTable) {
    Readsp(4, 0, 0);
    EXPECT_EQ(spund.ispanz, 0);
    EXPECT_FALSE(fs::exists("spupro.dat")); // nothing is created
}

TEST_F(SheetPileFiles, DesignationsAndFieldHelpers) {
    write("spubez.dat", "  1  1  1 P001\r\n  1  1  2 P002\r\n  2  1  1 P004\r\n");
    std::int16_t nr = -1, flag = -1;
    Getspn("P002", nr);
    EXPECT_EQ(nr, 2);
    Getspn("XXXX", nr);
    EXPECT_EQ(nr, 0);
    plat::Text<4> des = "abcd";
    Getspb(2, 1, 1, des, flag);
    EXPECT_EQ(des.str(), "P004");
    EXPECT_EQ(flag, 0);
    Getspb(2, 2, 1, des, flag);
    EXPECT_TRUE(des.blank());
    EXPECT_EQ(flag, 1);
    fs::remove("spubez.dat");
    Getspb(1, 1, 0, des, flag); // number 0 needs no file
    EXPECT_TRUE(des.blank());
    EXPECT_EQ(flag, 0);

    plat::Arr<std::int16_t, 10> list{};
    std::int16_t count = 0;
    Dcod(5, 3, count, IVec(list));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list(1), 3);
    EXPECT_EQ(list(2), 1);

    plat::Arr<float, 3> v{};
    std::int16_t err = -1;
    Chtor4("  12  -3 abc", 12, 3, 4, RVec(v), err);
    EXPECT_EQ(v(1), 12.0f);
    EXPECT_EQ(v(2), -3.0f);
    EXPECT_EQ(err, 3);
    Chkblk("    ", 4, flag);
    EXPECT_EQ(flag, 0);
    Chkblk("  x ", 4, flag);
    EXPECT_EQ(flag, 1);
}

TEST_F(SheetPileFiles, ChoiceCheck) {
    write("spupro.dat", SMALL);
    plat::Text<4> cls = "AAB";
    plat::Text<5> grp = "Q";
    plat::Arr<plat::Text<4>, 5> des{};
    plat::Arr<std::int16_t, 10> ik{}, ig{};
    plat::Arr<std::int16_t, 150> ip{};
    std::int16_t nk = 0, ng = 0, nb = 0, st = 0, err = 0;
    Chkpro(cls, grp, des, nk, ng, nb, ik, ig, ip, 1, st, err);
    EXPECT_EQ(nk, 2); // a class letter given twice counts once
    EXPECT_EQ(cls.trimmed(), "A B");
    EXPECT_EQ(st, 5); // no valid group
    des(1) = "P003";
    des(2) = "P9X9";
    Chkpro(cls, grp, des, nk, ng, nb, ik, ig, ip, 1, st, err);
    EXPECT_EQ(err, 2);
    EXPECT_EQ(ip(1), 3);
}

TEST_F(SheetPileFiles, ProfileChoiceAndStresses) {
    // hand case: A 200, W 2000, I such that the profile has the analysis stiffness (u = WMAX = 20 mm),
    // N = -100, M = 300: sigma = 10 |N/A - 100 M/W + N u/(10 W)| = 156
    const float es = 210000, i_s1 = 40000, ei = i_s1 * es / 1.0e8f;
    write("spupro.dat", SMALL);
    quesp.CPR1 = "A";
    quesp.CPR2 = "Z";
    plat::Arr<std::int16_t, 4> kps{};
    plat::Arr<float, 4> n{}, m{}, sig{};
    kps(1) = 1;
    n(1) = -100;
    m(1) = 300;
    std::int16_t np = 99, flag = 0;
    Vspund(kps, n, m, 20, 160, ei, es, 0, np, flag, sig);
    EXPECT_EQ(np, 1); // P002 lacks A: never a candidate
    EXPECT_NEAR(sig(1), 10 * std::fabs(-100.0f / 200 - 100 * 300.0f / 2000 + -100.0f * 20 / 10 / 2000), 1e-3);
    EXPECT_EQ(flag, -1);
    // all over-stressed: minus the least over-stressed one
    Vspund(kps, n, m, 20, 100, ei, es, 0, np, flag, sig);
    EXPECT_EQ(np, -1);
    // no candidate at all: no profile, not the one of the call before
    quesp.CPR2 = "U";
    quesp.CPR1 = "B";
    Vspund(kps, n, m, 20, 160, ei, es, 0, np, flag, sig);
    EXPECT_EQ(np, 0);
    // a misspelt designation: no profile either
    quesp.CPR3(1) = "P0X1";
    np = 5;
    Vspund(kps, n, m, 20, 160, ei, es, 0, np, flag, sig);
    EXPECT_EQ(np, 0);
    // two candidates by name, no set switched on: both have sigma 0, the earlier one wins
    quesp.CPR3(1) = "P003";
    quesp.CPR3(2) = "P001";
    kps(1) = 0;
    Vspund(kps, n, m, 20, 160, ei, es, 0, np, flag, sig);
    EXPECT_EQ(np, 3);
    // of two adequate profiles the more utilised one wins (P003: W 800 against P001: W 2000)
    kps(1) = 1;
    m(1) = 80;
    n(1) = 0;
    Vspund(kps, n, m, 20, 160, ei, es, 0, np, flag, sig);
    EXPECT_EQ(np, 3);
    EXPECT_NEAR(sig(1), 100 * 80.0f / 800 * 10, 1e-3);
}

TEST_F(SheetPileFiles, GivenSection) {
    // A = 0.02 m2, I = 4e-4 m4, fibres 0.2 / 0.25 m, N = -100 kN, M = 300 kNm, WMAX = 20 mm
    quesp.FRASP(1) = 0.02f;
    quesp.FRISP(1) = 4e-4f;
    quesp.FREO(1) = 0.2f;
    quesp.FREU(1) = 0.25f;
    plat::Arr<std::int16_t, 4> kps{};
    plat::Arr<float, 4> n{}, m{}, sig{};
    n(1) = -100;
    m(1) = 300;
    std::int16_t np = 0, flag = 0;
    Vspund(kps, n, m, 20, 190, 0, 210000, 1, np, flag, sig);
    const float sn = (0.02f * -100 / 4e-4f * 0.25f + -100 / 0.02f) / 1000;
    const float sa = 300 / 4e-4f * 0.2f / 1000, sc = 300 / 4e-4f * 0.25f / 1000;
    EXPECT_NEAR(sig(1), std::max(std::fabs(sn - sc), std::fabs(sn + sa)), 1e-3);
    EXPECT_EQ(flag, 0); // 6.25 + 187.5 > 190
    quesp.FRISP(2) = 0; // a given section without moment of inertia: refused, no division by zero
    quesp.FRASP(2) = 0.02f;
    Vspund(kps, n, m, 20, 190, 0, 210000, 2, np, flag, sig);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(sig(1), 0.0f);
}

// The shipped files: every profile reads back with the design values, every designation is listed
// once with its class and group, and the numbers fit the name ranges of the listing.
TEST_F(SheetPileFiles, ShippedFilesReadBack) {
    copy_shipped("spupro.dat");
    copy_shipped("spubez.dat");
    Readsp(4, 0, 0);
    ASSERT_GT(spund.ispanz, 0);
    const std::map<std::pair<int, int>, int> names = {{{1, 0}, 5}, {{2, 3}, 4},  {{2, 5}, 4}, {{2, 6}, 2},
                                                      {{3, 0}, 3}, {{4, 1}, 20}, {{4, 2}, 4}, {{4, 3}, 4},
                                                      {{4, 6}, 5}, {{5, 6}, 9},  {{5, 7}, 36}};
    std::set<std::string> seen;
    for (int p = 1; p <= spund.ispanz; ++p) {
        SCOPED_TRACE(spund.p3(p).str());
        EXPECT_TRUE(seen.insert(spund.p3(p).str()).second);
        const float a = spund.RQ(p, 6), w = spund.RQ(p, 8), i = spund.RQ(p, 11), g = spund.RQ(p, 5);
        EXPECT_TRUE(a >= 50 && a <= 300) << a;
        EXPECT_TRUE(w >= 500 && w <= 5000) << w;
        EXPECT_TRUE(i >= 5000 && i <= 150000) << i;
        EXPECT_NEAR(g, 0.785f * a, 0.1f); // steel weight per m2 of wall
        // I = W h/2, to the rounding of the published section moduli
        EXPECT_NEAR(i, w * spund.RQ(p, 2) / 10 / 2, std::max(10.0f, 0.01f * i));
        std::int16_t nr = 0, flag = 1;
        Getspn(spund.p3(p), nr);
        ASSERT_GT(nr, 0);
        int c = 0, gr = 0;
        for (int k = 1; k <= spund.nf; ++k)
            if (spund.FNAM(k).view()[0] == spund.p1(p).view()[0])
                c = k;
        for (int k = 1; k <= spund.nart; ++k)
            if (spund.PART(k).view()[0] == spund.p2(p).view()[0])
                gr = k;
        plat::Text<4> des;
        Getspb(static_cast<std::int16_t>(c), static_cast<std::int16_t>(gr), nr, des, flag);
        EXPECT_EQ(des, spund.p3(p));
        auto range = names.find({c, gr});
        if (range == names.end())
            range = names.find({c, 0});
        ASSERT_NE(range, names.end());
        EXPECT_LE(nr, range->second);
    }
}
