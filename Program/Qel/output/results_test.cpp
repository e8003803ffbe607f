// The result file read into memory: how a file ends (whole, cut, damaged) for framed bytes written
// by hand, the fatal end and the combination echo, and the group rule over the records.
#include "Program/Qel/output/results.h"

#include "Program/Qel/files/mrvdat_records.h"
#include "Program/Qel/files/result_record.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/framing.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// The framed bytes of one record, laid out by its plan.
template <class R> std::string record(const R &r, int code = R::kCode) {
    // The code is a parameter of its own because a fatal end shares the layout of MessageRecord
    // and differs only in the code it is stored under.
    return plat::framing::frame_record(encode_record(to_record(r, code)));
}

std::string design_point(int span = 0) {
    return record(DesignPointRecord{.span = span});
}

std::string support_force(int support = 0) {
    return record(SupportForceRecord{.support = support});
}

std::string fatal(int number, double value = 0) {
    return record(MessageRecord{.number = number, .value = value}, MessageRecord::kFatal);
}

// One byte before the first record and one after the last; a hand-built file counts as whole only
// with both in place.
const std::string kHead(1, '\x4B'), kEnd(1, '\x82');

TEST(Results, HowTheFileEnds) {
    const std::string two = design_point() + support_force();
    struct Case {
        const char *what;
        std::string bytes;
        ResultFile end;
        // Records expected to survive: those read before the fault are kept. The first 200 bytes
        // of the two records hold the first one complete and only part of the second, so 1
        // remains; behind a wrong head byte nothing is read.
        std::size_t records;
    } cases[] = {
        {.what = "whole", .bytes = kHead + two + kEnd, .end = ResultFile::whole, .records = 2},
        {.what = "no end byte", .bytes = kHead + two, .end = ResultFile::cut, .records = 2},
        {.what = "cut inside a record",
         .bytes = kHead + two.substr(0, 200),
         .end = ResultFile::cut,
         .records = 1},
        {.what = "bytes after the end",
         .bytes = kHead + two + kEnd + "x",
         .end = ResultFile::damaged,
         .records = 2},
        {.what = "wrong head byte", .bytes = "X" + two + kEnd, .end = ResultFile::damaged, .records = 0},
        {.what = "a record of another length",
         .bytes = kHead + design_point() + plat::framing::frame_record("short") + kEnd,
         .end = ResultFile::damaged,
         .records = 1},
        {.what = "empty", .bytes = "", .end = ResultFile::cut, .records = 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh object for each case, so that no count or reason carries over from the case
        // before.
        RunResults r;
        EXPECT_EQ(read_run_results_from(c.bytes, r), c.end);
        EXPECT_EQ(r.records.size(), c.records);
        EXPECT_EQ(r.sound(), c.end == ResultFile::whole);
        EXPECT_EQ(r.why.empty(), c.end == ResultFile::whole);
    }
}

TEST(Results, FatalEndAndCombinationEcho) {
    RunResults r;
    // The message carries the fatal code, yet number 9999 leaves the run sound, even with a
    // further record behind it.
    read_run_results_from(kHead + fatal(9999, 9999.0) + design_point() + kEnd, r);
    EXPECT_TRUE(r.sound()) << "a combination line of the input is no end";
    read_run_results_from(kHead + design_point() + fatal(3100) + kEnd, r);
    EXPECT_FALSE(r.sound());
    // Positions count from 1: the design point is record 1, the message record 2. It also shows
    // that reading into a used object starts afresh, as the two records of the first read would
    // otherwise shift the position.
    EXPECT_EQ(r.fatal_at, 2);
    EXPECT_EQ(r.fatal_number, 3100);
}

TEST(Results, GroupRule) {
    RunResults r;
    read_run_results_from(kHead + record(RunRecord{}) + design_point(1) + record(MessageRecord{.number = 7}) +
                              design_point(2) + record(OutputPointRecord{}) + design_point(3) +
                              support_force(1) + kEnd,
                          r);
    // The search passes over the run record to the first design point. From there the group runs
    // on across message 7 and stops at the output point, so span 3 is not taken.
    GroupReader reader(r);
    std::vector<int> taken;
    // Returns nothing and so cannot stop the group, unlike the bool callback further down.
    const auto take = [&](const ResultRecord &rec) {
        taken.push_back(from_record<DesignPointRecord>(rec).span);
    };
    const auto take_support = [&](const ResultRecord &rec) {
        taken.push_back(from_record<SupportForceRecord>(rec).support);
    };
    EXPECT_EQ(reader.group(DesignPointRecord::kCode, take),
              GroupEnd::other_code); // warnings passed over, ends at 510
    EXPECT_EQ(taken, (std::vector<int>{1, 2}));
    taken.clear();
    // The search passes over the design point of span 3 to reach the support force.
    EXPECT_EQ(reader.group(SupportForceRecord::kCode, take_support),
              GroupEnd::end_of_file); // on from where the group ended
    EXPECT_EQ(taken, (std::vector<int>{1}));
    // The reader stands at the end of the file, and without going back it would find no design
    // point.
    reader.rewind();
    int n = 0;
    // The first call raises n to 1, and 1 < 1 is false, which stops the group after a single
    // record.
    EXPECT_EQ(reader.group(DesignPointRecord::kCode, [&](const ResultRecord &) { return ++n < 1; }),
              GroupEnd::stopped);
    EXPECT_EQ(n, 1);
    // a cut file ends its last group with a read error
    read_run_results_from(kHead + design_point(1), r);
    GroupReader cut(r);
    EXPECT_EQ(cut.group(DesignPointRecord::kCode, take), GroupEnd::read_error);
}

} // namespace
} // namespace qel
