// Section values along a member: the breakpoint tables of the two span forms, the values at steps
// and in haunches, the co-acting width cap and the height changes for the deflection.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/files/mrvdat_records.h"

#include "platform/runtime/program_end.h"

#include <gtest/gtest.h>

namespace miravo {
namespace {

// Fills a few sections into an Engine, lets qsbtyp build the breakpoint table and compares the
// table, or the values liqpol and lipoqu read from it, with numbers worked by hand. Sections and
// table both live in the Engine, so a test that calls qsbtyp again replaces the earlier table. The
// edge distances are fixed at 2 and 3 because no test here checks them.
void section(Engine &e, int k, int typ, double b, double h, double b0 = 0, double d = 0) {
    e.cquer.qtyp(k) = typ;
    e.cquer.qbreit(k) = b;
    e.cquer.qhoehe(k) = h;
    e.cquer.qsteg(k) = b0;
    e.cquer.qgurt(k) = d;
    e.cquer.qhso(k) = 2;
    e.cquer.qhsu(k) = 3;
}

TEST(Breakpoints, FeldAndFelderLayouts) {
    struct Row {
        int ifvar, typ;
        double l, la, lb;
        std::vector<double> x;
        std::vector<int> s;
    } rows[] = {
        {1, 2, 6, 3, 0, {0, 3, 6}, {1, 2, 1}},
        {1, 5, 6, 1, 0, {0, 1, 1, 5, 5, 6}, {1, 1, 2, 2, 1, 1}},
        {1, 6, 6, 5.995, 0, {0, 6}, {1, 1}},
        {1, 4, 6, 2, 0, {0, 4, 6}, {1, 1, 2}},
        {0, 9, 6, 1, 1.5, {0, 1, 1, 4.5, 4.5, 6}, {2, 2, 1, 1, 1, 3}},
        {0, 3, 6, 1, 0, {0, 1, 1, 6, 6, 6}, {2, 1, 1, 1, 3, 3}},
        {0, 1, 6, 0, 0, {0, 6}, {1, 1}},
    };
    for (const auto &row : rows) {
        // A fresh Engine for each row keeps points of a longer layout from showing up in a shorter
        // one.
        Engine e;
        e.cstab.ifvar = row.ifvar;
        int n = 0;
        // The sections are numbered 1, 2, 3 like the roles, so the expected numbers show the
        // layout directly.
        qsbtyp(e, row.typ, row.l, 1, 2, 3, row.la, row.lb, n);
        SCOPED_TRACE("layout " + std::to_string(row.typ));
        // This has to stop the test on a mismatch, because the loop below indexes the expected
        // lists up to n.
        ASSERT_EQ(n, static_cast<int>(row.x.size()));
        for (int k = 1; k <= n; ++k) {
            EXPECT_DOUBLE_EQ(e.cqabsz.qabx(k), row.x[k - 1]);
            EXPECT_EQ(e.cqabsz.qabs(k), row.s[k - 1]);
        }
    }
}

TEST(SectionValues, StepGivesTheLowerSection) {
    Engine e;
    e.cstab.ifvar = 1;
    section(e, 1, 1, 0.3, 0.6);
    section(e, 2, 1, 0.3, 0.4);
    e.cstab.fq1(1) = 1;
    e.cstab.fq2(1) = 2;
    e.cmrv.coact = 0;
    int n = 0;
    // Section 1 covers the first and last metre and section 2 the part from 1 to 5, so x = 1 lies
    // exactly on a step from 0.6 to 0.4.
    qsbtyp(e, 5, 6, 1, 2, 0, 1, 0, n);
    double b = 0, h = 0, b0 = 0, d = 0, hso = 0, hsu = 0;
    int typ = 0;
    liqpol(e, 1, n, 1.0, b, h, b0, d, typ, hso, hsu);
    EXPECT_EQ(h, 0.4);
    liqpol(e, 1, n, 3.0, b, h, b0, d, typ, hso, hsu);
    EXPECT_EQ(h, 0.4);
    liqpol(e, 1, n, 0.5, b, h, b0, d, typ, hso, hsu);
    EXPECT_EQ(h, 0.6);
}

TEST(SectionValues, HaunchInterpolatesAndRefusesMixedKinds) {
    Engine e;
    std::vector<ResultRecord> records;
    // The writer collects the records in memory, so the message of the refused haunch can be read
    // at the end.
    e.cmrv.results = std::make_unique<testing::MemoryWriter>(records);
    e.cmrv.ifehlm = 100;
    e.cstab.ifvar = 1;
    section(e, 1, 1, 0.3, 0.6);
    section(e, 2, 1, 0.3, 0.9);
    section(e, 3, 2, 1.5, 0.6, 0.3, 0.15);
    int n = 0;
    qsbtyp(e, 3, 6, 2, 1, 0, 2, 0, n); // haunch at the left end: 0.9 at 0 down to 0.6 at 2 m
    double b = 0, h = 0, b0 = 0, d = 0, hso = 0, hsu = 0, dl = 0, dr = 0;
    int typ = 0;
    liqpol(e, 1, n, 1.0, b, h, b0, d, typ, hso, hsu);
    EXPECT_DOUBLE_EQ(h, 0.75);
    lipoqu(e, n, 1.0, b, h, b0, d, dl, dr, typ, hso, hsu);
    EXPECT_DOUBLE_EQ(dl, 0.15);
    EXPECT_DOUBLE_EQ(dr, 0.15);
    // At either end of the member one side has no stretch, and its height change must be 0.
    lipoqu(e, n, 0.0, b, h, b0, d, dl, dr, typ, hso, hsu);
    EXPECT_EQ(dl, 0.0);
    lipoqu(e, n, 6.0, b, h, b0, d, dl, dr, typ, hso, hsu);
    EXPECT_EQ(dr, 0.0);
    // Now kind 1 stands at 0 and kind 2 at 2 m, so x = 2 reads one section while x = 1 would have
    // to mix both.
    qsbtyp(e, 3, 6, 1, 3, 0, 2, 0, n);                // rectangle to T section
    liqpol(e, 1, n, 2.0, b, h, b0, d, typ, hso, hsu); // at the breakpoint: no error
    EXPECT_EQ(typ, 2);
    EXPECT_THROW(liqpol(e, 1, n, 1.0, b, h, b0, d, typ, hso, hsu), plat::ProgramEnd);
    // The error is raised as -5015 but recorded with its positive number.
    EXPECT_EQ(qel::from_record<qel::MessageRecord>(records.back()).number, 5015);
}

TEST(SectionValues, CoactingWidthCap) {
    Engine e;
    e.cstab.ifvar = 0;
    section(e, 4, 2, 2.7, 0.6, 0.3, 0.15);
    e.cstab.fq1(1) = 4;
    // Role 2 belongs to another section, so its unset cap must not reduce the width of section 4.
    e.cstab.fq2(1) = 1;
    e.cstab.fqr(1) = 4;
    e.cstab.bmit(1, 1) = 1.9;
    e.cstab.bmit(1, 3) = 1.7;
    int n = 0;
    qsbtyp(e, 1, 5, 4, 1, 4, 0, 0, n);
    double b = 0, h = 0, b0 = 0, d = 0, hso = 0, hsu = 0;
    int typ = 0;
    // coact is not set before this call, so the check also relies on the Engine starting with it
    // on. Section 4 has roles 1 and 3, and the smaller cap of 1.7 wins.
    liqpol(e, 1, n, 2.0, b, h, b0, d, typ, hso, hsu);
    EXPECT_EQ(b, 1.7);
    e.cmrv.coact = 0;
    liqpol(e, 1, n, 2.0, b, h, b0, d, typ, hso, hsu);
    EXPECT_EQ(b, 2.7);
}

} // namespace
} // namespace miravo
