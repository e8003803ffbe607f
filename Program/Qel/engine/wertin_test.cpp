// The input scanner: block index of the pre-scan, positioning, and the splitting of value lines into
// numbers and words with the item positions the block readers rely on.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/files/mrvdat_records.h"

#include "platform/runtime/program_end.h"

#include <gtest/gtest.h>

namespace miravo {
namespace {

struct Scan {
    Engine e;
    Scanner s;
    std::vector<ResultRecord> records;
    explicit Scan(std::vector<std::string> lines) {
        e.cmrv.results = std::make_unique<testing::MemoryWriter>(records);
        e.cmrv.ifehlm = 100;
        s.lines = std::move(lines);
        inprep(e, s);
    }
    // The error number a fatal end recorded, 0 when none.
    int fatal() const {
        return !records.empty() && records.back().kenn == qel::MessageRecord::kFatal
                   ? qel::from_record<qel::MessageRecord>(records.back()).number
                   : 0;
    }
};

TEST(Scanner, ConverterLines) {
    Scan sc({"START", " 123, 1, 1, 2,", "STEUER", "  3, B, R,  30000.0, 0.0, 25,  4,  4,0.000010"});
    int absent = 1;
    inposi(sc.e, sc.s, "START", absent);
    ASSERT_EQ(absent, 0);
    wertin(sc.e, sc.s);
    EXPECT_EQ(sc.s.nwert, 5);
    EXPECT_EQ(sc.s.ntext, 0);
    EXPECT_EQ(sc.s.istat, 3);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(sc.s.wpos(i), i);
    EXPECT_EQ(sc.s.wert(1), 123);
    EXPECT_EQ(sc.s.wert(5), 0);
    inposi(sc.e, sc.s, "STEUER", absent);
    wertin(sc.e, sc.s);
    const double v[] = {3, 30000, 0, 25, 4, 4, 0.00001};
    const int pos[] = {1, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(sc.s.nwert, 7);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_DOUBLE_EQ(sc.s.wert(i), v[i - 1]);
        EXPECT_EQ(sc.s.wpos(i), pos[i - 1]);
    }
    ASSERT_EQ(sc.s.ntext, 2);
    EXPECT_EQ(sc.s.wtext(1), "B");
    EXPECT_EQ(sc.s.tpos(1), 2);
    EXPECT_EQ(sc.s.wtext(2), "R");
    EXPECT_EQ(sc.s.tpos(2), 3);
}

TEST(Scanner, NumberItems) {
    struct Row {
        const char *line;
        std::vector<double> numbers;
        int texts;
    } rows[] = {
        {"1.5E3,12,2D-1", {1500, 12, 0.2}, 0},
        {"1.5+3, -2.5", {1500, -2.5}, 0},
        {"1 2,3", {12, 3}, 0},
        {",,", {0, 0, 0}, 0},
        {"\t", {0}, 0},
        {"5,E5", {5}, 1},
    };
    for (const auto &row : rows) {
        Scan sc({"QUERS", row.line});
        int absent = 0;
        inposi(sc.e, sc.s, "QUERS", absent);
        wertin(sc.e, sc.s);
        SCOPED_TRACE(row.line);
        ASSERT_EQ(sc.s.nwert, static_cast<int>(row.numbers.size()));
        for (int i = 1; i <= sc.s.nwert; ++i)
            EXPECT_DOUBLE_EQ(sc.s.wert(i), row.numbers[i - 1]);
        EXPECT_EQ(sc.s.ntext, row.texts);
    }
}

TEST(Scanner, FatalItems) {
    struct Row {
        std::string line;
        int number;
    } rows[] = {{"1,2/3", 5}, {"1..2", 5}, {std::string(26, '1'), 2}, {"+", 5}, {"1E", 5}};
    for (const auto &row : rows) {
        Scan sc({"QUERS", row.line});
        int absent = 0;
        inposi(sc.e, sc.s, "QUERS", absent);
        EXPECT_THROW(wertin(sc.e, sc.s), plat::ProgramEnd) << row.line;
        EXPECT_EQ(sc.fatal(), row.number) << row.line;
    }
    // lines are cut at 127 characters, so only empty items reach more than 100 numbers
    const std::string many(127, ',');
    Scan sc({"QUERS", many});
    int absent = 0;
    inposi(sc.e, sc.s, "QUERS", absent);
    EXPECT_THROW(wertin(sc.e, sc.s), plat::ProgramEnd);
    EXPECT_EQ(sc.fatal(), 3);
}

TEST(Scanner, BlocksCommentsAndOrder) {
    Scan sc({"C comment before", "lager", "1,G", "", "c comment", "2,G", "FELDER", "6.0", "LAGER", "9,G"});
    int absent = 0;
    // a lower-case keyword is found (columns 1 to 8 are upper-cased); the last occurrence counts
    inposi(sc.e, sc.s, "LAGER", absent);
    ASSERT_EQ(absent, 0);
    wertin(sc.e, sc.s);
    EXPECT_EQ(sc.s.wert(1), 9);
    wertin(sc.e, sc.s);
    EXPECT_EQ(sc.s.istat, -7);
    // reading backwards rewinds and still lands on the block; the next keyword line is never a value
    inposi(sc.e, sc.s, "FELDER", absent);
    wertin(sc.e, sc.s);
    EXPECT_EQ(sc.s.wert(1), 6.0);
    wertin(sc.e, sc.s);
    EXPECT_EQ(sc.s.istat, -7);
    inposi(sc.e, sc.s, "SLAST", absent);
    EXPECT_EQ(absent, 1);
}

TEST(Scanner, LowerCaseLongKeywordIsNotFound) {
    Scan sc({"kurzdruck", "langdruck"});
    int absent = 0;
    inposi(sc.e, sc.s, "KURZDRUCK", absent);
    EXPECT_EQ(absent, 1);
}

TEST(LoadTable, NegativeLivePartsAndSlots) {
    Engine e;
    testing::prismatic(e, {5.0, 5.0});
    testing::uniform(e, 1, 1, 5, -2);
    Arr2<double, 7, 4> rows{};
    rows(2, 1) = 5.0; // moment at the right end of the beam
    rows(3, 1) = 0;
    rows(4, 1) = 4;
    Stolod(e, 6, 1, rows, 2, 2, 0);
    rows(2, 1) = 2.5; // the same moment mid-span stays
    Stolod(e, 6, 1, rows, 2, 2, 0);
    // a trapezoid with live ordinates of both signs: each end by its own sign
    Arr2<double, 7, 4> q{};
    q(2, 1) = 1.0;
    q(3, 1) = 2.0;
    q(4, 1) = 6;  // g start
    q(5, 1) = -2; // p start
    q(6, 1) = 4;  // g end
    q(7, 1) = 3;  // p end
    Stolod(e, 4, 1, q, 1, 1, 0);
    EXPECT_EQ(e.cbela.iverk, 1);
    negvl(e);
    const int s1 = e.cbela.lstanf(1);
    EXPECT_EQ(e.cbela.lastpl(s1 + 1), 3);
    EXPECT_EQ(e.cbela.lastpl(s1 + 2), 2);
    const int s4 = static_cast<int>(e.cbela.lastpl(s1 + 4));
    EXPECT_EQ(e.cbela.lastpl(s4), 4);
    EXPECT_EQ(e.cbela.lastpl(s4 + 3), 4); // g start 6 - 2
    EXPECT_EQ(e.cbela.lastpl(s4 + 4), 4); // g end stays
    EXPECT_EQ(e.cbela.lastpl(s4 + 5), 2);
    EXPECT_EQ(e.cbela.lastpl(s4 + 6), 3);
    const int m1 = e.cbela.lstanf(2);
    EXPECT_EQ(e.cbela.lastpl(m1 + 2), 4);
    EXPECT_EQ(e.cbela.lastpl(m1 + 3), -4);
    const int m2 = static_cast<int>(e.cbela.lastpl(m1 + 5));
    EXPECT_EQ(e.cbela.lastpl(m2 + 2), 0);
    EXPECT_EQ(e.cbela.lastpl(m2 + 3), 4);
    // a point-force record takes 6 slots
    EXPECT_EQ(lbeleg(5) + 1, 6);
}

TEST(LoadTable, FullTableEndsTheRun) {
    Engine e;
    std::vector<ResultRecord> records;
    e.cmrv.results = std::make_unique<testing::MemoryWriter>(records);
    e.cmrv.ifehlm = 100;
    testing::prismatic(e, std::vector<double>(12, 5.0));
    Arr2<double, 7, 4> rows{};
    for (int k = 1; k <= 4; ++k) {
        rows(2, k) = k;
        rows(3, k) = 10;
    }
    Stolod(e, 5, 4, rows, 1, 12, 0);
    Stolod(e, 5, 4, rows, 1, 12, 0);
    EXPECT_THROW(Stolod(e, 5, 4, rows, 1, 12, 0), plat::ProgramEnd);
    EXPECT_EQ(qel::from_record<qel::MessageRecord>(records.back()).number, 4500);
}

TEST(Sorsni, ToleranceAndOrder) {
    Engine e;
    Arr<double, 60> x{};
    int n = 0;
    sorsni(e, x, n, 2.0);
    sorsni(e, x, n, 2.0); // one point within tol: no change
    EXPECT_EQ(n, 1);
    sorsni(e, x, n, 1.0);
    sorsni(e, x, n, 5.0);
    sorsni(e, x, n, 0.5);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(x(1), 0.5);
    EXPECT_EQ(x(2), 1.0);
    EXPECT_EQ(x(4), 5.0);
    sorsni(e, x, n, 2.0); // default tolerance 0: an equal value is inserted again
    EXPECT_EQ(n, 5);
    e.cmrv.tolsrt = 0; // INTERN without a third value: 1.0E-4
    sorsni(e, x, n, 1.00005);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(x(2), 1.00005);
}

} // namespace
} // namespace miravo
