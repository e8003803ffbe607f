// The stage result file: the design and support sections of a hand-made sub-step, with the extremes
// in the order the listing reads them; the round trip through the reader; the labelled text; the
// embedment of a clamped toe; the subgrade points above the toe with their resistance limit.
#include "tovu/program/ergebn.h"

#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/bettun.h"
#include "incl/const.h"
#include "incl/erddr1.h"
#include "incl/grube.h"
#include "incl/quepr.h"
#include "incl/rech1.h"
#include "tovu/program/program_testing.h"

#include <gtest/gtest.h>

namespace tovu::test {
namespace {

class SchergTest : public ProgramTree {
protected:
    void SetUp() override {
        ProgramTree::SetUp();
        bettun = Bettun{};
        erddru = Erddru{};
    }
    void open(const std::filesystem::path &file, plat::Access how) {
        ASSERT_EQ(
            plat::channels().open(kWorkUnit, file, {plat::OpenMode::Unknown, plat::Form::Binary, how, 0}), 0);
    }
    // One call of Scherg on "ergebn.dat" opened for appending, as the stage driver makes it.
    void sub_step(std::int16_t &st, float &f, std::int16_t kind) {
        open(work() / "ergebn.dat", plat::Access::Append);
        Scherg(st, f, kind);
        plat::channels().close(kWorkUnit);
    }
    std::vector<ErgSection> read_all(const std::filesystem::path &file) {
        open(file, plat::Access::Sequential);
        std::vector<ErgSection> all;
        ErgSection s;
        while (read_erg_section(kWorkUnit, s) == 0)
            all.push_back(s);
        plat::channels().close(kWorkUnit);
        return all;
    }
    // Five result points: a jump of the shear force at 2 m (the anchor), the field moment below it.
    void anchored_state() {
        struct P {
            float z, m, n, q;
            std::int16_t flag;
        };
        const P pts[] = {{0, 0, 0, 0, 1},
                         {2, -10, -5, -20, 1},
                         {2, -10, -6, 30, 1},
                         {4, 25, -8, 0, 8},
                         {6, -3, -9, -12, 1}};
        rech.NERG = 5;
        for (int i = 1; i <= 5; ++i) {
            const P &p = pts[i - 1];
            rech.ZERG(i) = p.z, rech.RMO(i) = p.m, rech.RNO(i) = p.n, rech.RQU(i) = p.q,
            rech.ITSCH(i) = p.flag;
            rech.RWW(i) = 0.001f * i;
        }
        grube.KW = 2; // soldier piles: forces per pile spacing
        quepr.ABST = 2.0f;
        grube.KK = 2;
        grube.ZOWA = 0.5f;
        rech.HKOF = 7;
        rech.MKOPF = 3;
        grube.IAL = 1;
        grube.ZAL(1) = 2;
        grube.KAL(1) = 0;
        rech.PAN(1) = 120;
        rech.WAN(1) = 0.004f;
        aushub.IANZA = 1;
        aushub.INDAH(1) = 1;
        aushub.KF = 2;
        aushub.ZF = 6;
        rech.FUSTKR = 15;
    }
};

TEST_F(SchergTest, DesignAndSupportSectionsOfASubStep) {
    anchored_state();
    std::int16_t st = -1;
    float f = 0;
    sub_step(st, f, 2);
    EXPECT_EQ(f, 2.0f);
    const auto all = read_all(work() / "ergebn.dat");
    ASSERT_EQ(all.size(), 3u);
    const ErgSection &d = all[1];
    ASSERT_EQ(d.code, 3);
    ASSERT_EQ(d.design.size(), 5u);
    EXPECT_EQ(rech.NANZDR, 5);
    // all per pile (x 2); at the jump at 2 m the associated values are the larger of the two sides
    struct Want {
        const char *which;
        ForceSet got, want;
    };
    const Extremes &x = d.extremes;
    for (const Want &w : {Want{"max M", x.max_moment, {.m = 25 * 2, .n = -8 * 2, .q = 0}},
                          Want{"max Q", x.max_shear, {.m = -10 * 2, .n = -6 * 2, .q = 30 * 2}},
                          Want{"min M", x.min_moment, {.m = -10 * 2, .n = -5 * 2, .q = 30 * 2}},
                          Want{"min Q", x.min_shear, {.m = -10 * 2, .n = -5 * 2, .q = -20 * 2}}}) {
        SCOPED_TRACE(w.which);
        EXPECT_EQ(w.got.m, w.want.m);
        EXPECT_EQ(w.got.n, w.want.n);
        EXPECT_EQ(w.got.q, w.want.q);
    }
    EXPECT_FLOAT_EQ(rech.WMAX, 0.001f * 5);
    EXPECT_EQ(rech.ZWMAX, 6.0f);
    EXPECT_EQ(rech.ZFMAXM, 4.0f);
    EXPECT_EQ(rech.ZSMINM, 6.0f);
    const ErgSection &s = all[2];
    ASSERT_EQ(s.code, 4);
    EXPECT_EQ(s.head_moment, 3.0f);
    struct Entry {
        char letter;
        std::int16_t number;
        float preload, force, wegvor, weg, level;
    };
    const float none = konst.RNULL;
    const Entry want[] = {{'K', konst.INULL, none, 7, none, none, -0.5f},
                          {'A', 1, none, 120, 0, 0.004f * 1000, 2},
                          {'F', konst.INULL, none, 15, none, none, 6}};
    ASSERT_EQ(s.supports.size(), std::size(want));
    for (std::size_t k = 0; k < std::size(want); ++k) {
        const SupportEntry &e = s.supports[k];
        const Entry &w = want[k];
        SCOPED_TRACE(w.letter);
        EXPECT_EQ(e.letter, w.letter);
        EXPECT_EQ(e.number, w.number);
        EXPECT_EQ(e.preload, w.preload);
        EXPECT_EQ(e.force, w.force);
        EXPECT_EQ(e.displacement_at_preload, w.wegvor);
        EXPECT_FLOAT_EQ(e.displacement, w.weg);
        EXPECT_EQ(e.level, w.level);
    }
    EXPECT_EQ(rech.NTAUF, 3);
}

TEST_F(SchergTest, ReaderAndWriterAgreeByteForByte) {
    anchored_state();
    std::int16_t st = -1;
    float f = 0;
    sub_step(st, f, 2);
    sub_step(st, f, 2); // a second sub-step follows the first
    auto all = read_all(work() / "ergebn.dat");
    ASSERT_EQ(all.size(), 6u);
    open(work() / "again.dat", plat::Access::Sequential);
    for (ErgSection &s : all)
        ASSERT_EQ(write_erg_section(kWorkUnit, s), 0);
    plat::channels().close(kWorkUnit);
    EXPECT_EQ(slurp(work() / "again.dat"), slurp(work() / "ergebn.dat"));

    open(work() / "ergebn.dat", plat::Access::Sequential);
    std::vector<std::string> lines;
    EXPECT_EQ(ergebn_text(kWorkUnit, lines), 0);
    plat::channels().close(kWorkUnit);
    const std::vector<std::string> tail(lines.end() - 6, lines.end());
    EXPECT_EQ(tail[0], "STUETZUNG VORSPANNUNG=-3.29999997e+38 KRAFT=120 WEGVOR=0 WEG=4 TIEFE=2");
    EXPECT_EQ(tail[1], "NUMMER 1");
    EXPECT_EQ(tail[2], "ZEICHEN A");
}

TEST_F(SchergTest, UnknownSectionIsAReadError) {
    open(work() / "bad.dat", plat::Access::Sequential);
    plat::RecordOut code;
    code.i16(7);
    ASSERT_EQ(plat::channels().write_record(kWorkUnit, code), 0);
    plat::channels().close(kWorkUnit);
    open(work() / "bad.dat", plat::Access::Sequential);
    std::vector<std::string> lines;
    EXPECT_NE(ergebn_text(kWorkUnit, lines), 0);
    plat::channels().close(kWorkUnit);
}

// A clamped toe of a soldier-pile wall (no fixity computation for it) adds a fifth of the degree of
// fixity times the length from the zero point to the toe.
TEST_F(SchergTest, EmbedmentOfAClampedToe) {
    aushub.ZF = 9.0f;
    aushub.ZAUS(2) = 5.0f;
    aushub.ZLN = 7.0f;
    aushub.ESPG = 1.0f;
    aushub.KF = 3;
    berme.DH(2) = 0.5f;
    grube.KW = 2;
    rech.AVORH = 11, rech.AZUL = 12;
    std::int16_t st = -1;
    float f = 0;
    sub_step(st, f, 1);
    EXPECT_EQ(st, 0);
    EXPECT_FLOAT_EQ(rech.RTZ, 0.2f * 1.0f * (9.0f - 7.0f));
    EXPECT_FLOAT_EQ(rech.TT, (9.0f - 5.0f + 0.5f) + 0.2f * (9.0f - 7.0f));
    EXPECT_EQ(rech.AAVORH, 11);
    EXPECT_EQ(rech.AAZUL, 12);
}

// The subgrade table at four result points, the toe at the third: the points above the toe are
// written with the modulus in MN/m³, the resistance of side 2 (earth resistance growing by 10 kN/m²
// per metre from 3 m) as their limit, no limit behind the wall, and their pressure.
TEST_F(SchergTest, SubgradePointsAboveTheToeWithTheirLimit) {
    const float z[] = {3, 4, 5, 6}, c[] = {5000, 8000, 11000, 14000}, p[] = {12, 9, 4, -1};
    rech.NERG = 4;
    bettun.NBET = 4;
    for (int i = 1; i <= 4; ++i) {
        rech.ZERG(i) = bettun.ZBET(i) = z[i - 1];
        bettun.CBET(i) = c[i - 1];
        bettun.PBET(i) = p[i - 1];
        rech.ITSCH(i) = 1;
    }
    aushub.ZF = 5.0f;
    aushub.KF = 0;
    bettun.NBETTI(2) = 2;
    bettun.KBIT(2) = 1;
    bettun.KBEW = 1;
    erddru.KER = 1;
    erddru.NWI(2) = 2;
    erddru.ZWI(1, 2) = 3.0f, erddru.EWI(1, 2) = 0.0f;
    erddru.ZWI(2, 2) = 99.0f, erddru.EWI(2, 2) = 10.0f * (99 - 3);
    std::int16_t st = -1;
    float f = 0;
    sub_step(st, f, 1);
    EXPECT_EQ(st, 0);
    const std::vector<ErgSection> all = read_all(work() / "ergebn.dat");
    ASSERT_EQ(all.size(), 1u); // a first sub-step of several writes only its subgrade points
    const ErgSection &s = all[0];
    EXPECT_EQ(s.code, SubgradePoint::kSection);
    ASSERT_EQ(s.subgrade.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SubgradePoint &pt = s.subgrade[i];
        EXPECT_FLOAT_EQ(pt.modulus, c[i] / 1000);
        EXPECT_FLOAT_EQ(pt.limit_side1, konst.RNULL);
        EXPECT_NEAR(pt.limit_side2, 10.0f * (z[i] - 3), 1e-3);
        EXPECT_FLOAT_EQ(pt.pressure, p[i]);
        EXPECT_FLOAT_EQ(pt.depth, z[i]);
    }
    EXPECT_EQ(rech.NERBE, 3);

    // nothing of the table above the toe: status 23 and no subgrade section
    std::filesystem::remove(work() / "ergebn.dat");
    bettun.NBET = 1;
    bettun.ZBET(1) = 7.0f;
    sub_step(st, f, 1);
    EXPECT_EQ(st, 23);
    EXPECT_EQ(rech.NERBE, 0);
    EXPECT_TRUE(read_all(work() / "ergebn.dat").empty());
}

} // namespace
} // namespace tovu::test
