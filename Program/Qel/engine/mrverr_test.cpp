// The error routine and its limit, the result-file name, the warnings that change the run, and a
// listing that formats only the lines it keeps.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/putdat.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/files/mrvdat_records.h"

#include "platform/runtime/program_end.h"

#include <gtest/gtest.h>

namespace miravo {
namespace {

// A warning or the fatal end through the result file's plan.
qel::MessageRecord message(const ResultRecord &r) {
    return qel::from_record<qel::MessageRecord>(r);
}

TEST(ErrorRoutine, NinetyNineWarningsThenTheEnd) {
    Engine e;
    std::vector<ResultRecord> records;
    e.cmrv.results = std::make_unique<testing::MemoryWriter>(records);
    e.cmrv.ifehlm = 100;
    for (int k = 1; k <= 99; ++k)
        mrverr(e, 5000);
    ASSERT_EQ(records.size(), 99u);
    EXPECT_EQ(records.back().kenn, 9000);
    EXPECT_EQ(message(records.back()).number, 5000);
    try {
        mrverr(e, 5000);
        FAIL() << "the hundredth call must end the run";
    } catch (const plat::ProgramEnd &end) {
        EXPECT_EQ(end.next_program, "RUVOA.EXE");
        EXPECT_NE(end.exit_code, 0);
    }
    EXPECT_EQ(records.back().kenn, 9999);
    EXPECT_EQ(message(records.back()).number, 5000);
}

TEST(ErrorRoutine, FatalAtOnceAndBeforeSetUp) {
    {
        Engine e;
        std::vector<ResultRecord> records;
        e.cmrv.results = std::make_unique<testing::MemoryWriter>(records);
        e.cmrv.ifehlm = 100;
        EXPECT_THROW(mrverr(e, -4510), plat::ProgramEnd);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(message(records[0]).number, 4510);
        for (int k = 1; k <= 15; ++k)
            EXPECT_EQ(records[0].w(k), 0.0);
    }
    Engine e; // the limit is 0 before set-up: even a warning ends the run
    std::vector<ResultRecord> records;
    e.cmrv.results = std::make_unique<testing::MemoryWriter>(records);
    EXPECT_THROW(mrverr(e, 5012), plat::ProgramEnd);
    EXPECT_EQ(records.back().kenn, 9999);
}

TEST(ResultFile, NameFromTheSequenceNumber) {
    struct Row {
        int number;
        const char *name;
    } rows[] = {{123, "MRVDAT.123"}, {100, "MRVDAT.100"}, {7, "MRVDAT.007"}, {9500, "MRVDAT.999"}};
    for (const auto &row : rows) {
        std::string name;
        Namseq("MRVDAT", name, row.number);
        EXPECT_EQ(name, std::string(row.name) + "  ");
    }
}

TEST(Warnings, SpringSupportDropsLiveLoadAndRedistribution) {
    Engine e;
    std::vector<ResultRecord> records;
    e.cmrv.results = std::make_unique<testing::MemoryWriter>(records);
    e.cmrv.ifehlm = 100;
    Scanner s;
    s.lines = {"SABMIN"};
    inprep(e, s);
    testing::prismatic(e, {6.0, 6.0});
    testing::uniform(e, 1, 2, 10, 5);
    e.caufl.isenk = 1;
    ergste(e, s);
    EXPECT_EQ(e.cbela.iverk, 0);
    EXPECT_EQ(e.cbems.variant, 0);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().kenn, 9000);
    EXPECT_EQ(message(records.back()).number, 5012);
}

TEST(Combination, EveryLineWritesARecordAndSkipsTheNegativeLoadStep) {
    Engine e;
    std::vector<ResultRecord> records;
    e.cmrv.results = std::make_unique<testing::MemoryWriter>(records);
    e.cmrv.ifehlm = 100;
    Scanner s;
    s.lines = {"KOMBIN", "1,2", "3,4", "5", "ENDE"};
    inprep(e, s);
    kmbinp(e, s);
    EXPECT_EQ(e.cbems.no_kombin, 0);
    ASSERT_EQ(records.size(), 3u);
    for (const auto &r : records) {
        EXPECT_EQ(r.kenn, 9999);
        EXPECT_EQ(message(r).number, 9999);
        EXPECT_EQ(message(r).value, 9999.0);
    }
}

// The listing keeps its lines only with the input echo or the test print on; otherwise a line is
// not even formatted (a format the listing would refuse goes unnoticed), rows of tables included.
TEST(Listing, LinesAreFormattedOnlyWhileTheListingKeepsThem) {
    Engine e;
    e.cmrv.echo_input = 0;
    e.cmrv.test_print = 0;
    int pending = 1;
    EXPECT_NO_THROW(listing_fmt(e, "(1X,Q9)", {1}));
    EXPECT_NO_THROW(table_row(e, pending, "(1X,Q9)", 1, 1, [&] { listing_fmt(e, "(1X,Q9)", {1}); }));
    EXPECT_EQ(e.ioprot.listing, "");
    for (int echo : {1, 0}) {
        e.cmrv.echo_input = echo;
        e.cmrv.test_print = 1 - echo;
        e.ioprot.listing.clear();
        listing_fmt(e, "(1X,I3)", {5});
        EXPECT_EQ(e.ioprot.listing, "   5\r\n");
        EXPECT_THROW(listing_fmt(e, "(1X,Q9)", {1}), plat::FormatError);
    }
}

} // namespace
} // namespace miravo
