// The record plan of the result file: every record struct keeps each field in a slot of its own,
// comes back whole from its record, and the records the output program reads lie where the engine
// README's record table says.
#include "Program/Qel/files/mrvdat_records.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace qel {
namespace {

// Gives every field a value of its own.
struct Fill {
    // Counting starts at 1, so no filled field keeps the default 0; a value lost on the way back
    // would leave a 0 in the second record and fail the byte comparison.
    int next = 1;
    void iw(int, int &v) { v = next++; }
    // The quarter is exact in binary, so the value survives storage unchanged, while any detour
    // through an integer would lose it: a field filled third gets 3.25.
    void w(int, double &v) { v = next++ + 0.25; }
    // The two halves get different numbers, so exchanging them between writing and reading would
    // show. In RunRecord the five integers take 1 to 5 and the unit weight 6.25, which leaves 7
    // and 8 for the switches.
    void pair(int, int &a, int &b) { a = next++, b = next++; }
    // Shorter than 80 characters on purpose: Put fills up with blanks and Take hands back all 80,
    // so the second writing must still give the same bytes.
    void text(std::string &t) { t = "TITEL DER POSITION " + std::to_string(next++); }
};

// Notes the slots a record uses; a slot taken twice is a fault of the plan.
struct Census {
    // The kind is part of the key because IW1 and W1 are different places: {'i', 1} and {'w', 1}
    // may both occur in one record.
    std::set<std::pair<char, int>> used;
    std::vector<std::pair<char, int>> twice;
    void take(char kind, int k) {
        // insert gives false in `second` when the slot is already there, which means an earlier
        // field of the same record claimed it.
        if (!used.insert({kind, k}).second)
            twice.push_back({kind, k});
    }
    // The value is taken by copy and ignored, so this visitor can walk a const record, as Put does
    // in to_record.
    void iw(int k, int) { take('i', k); }
    void w(int k, double) { take('w', k); }
    // Two integers of 4 bytes fill the 8 bytes of one W, so the pair counts as a single slot.
    void pair(int k, int, int) { take('w', k); }
    void text(const std::string &) {
        // The first 20 characters fill five integers of 4 bytes, which is the whole of IW.
        for (int k = 1; k <= 5; ++k)
            take('i', k);
        // 60 / 8 = 7.5, so the text ends in the middle of W8; the half used slot still counts as
        // taken, and no other field may lie there.
        for (int k = 1; k <= 8; ++k) // 60 bytes over W1 onwards
            take('w', k);
    }
};

// Checks one struct in two independent steps. The census finds shared or impossible slots; the
// round trip finds values lost or altered between Put, the bytes and Take. The round trip alone
// would not do: two fields on one slot would both read back the last value written and produce the
// same bytes again.
template <class R> void check_plan(const char *name, int code) {
    // All records run through the same expectations, so the name is needed to tell from a failure
    // which struct it concerns.
    SCOPED_TRACE(name);
    R r;
    Fill fill;
    // Fill assigns through references and therefore needs the record non-const; this is the same
    // `slots` list that writing and reading use.
    R::slots(fill, r);
    Census census;
    R::slots(census, std::as_const(r));
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(census.twice.empty())
        << "slot " << census.twice.front().first << census.twice.front().second << " taken twice";
    // The limits are those of the record itself, IW1-IW5 and W1-W15; a field placed at W16 would
    // be reported as "w16".
    for (const auto &[kind, k] : census.used)
        EXPECT_TRUE(kind == 'i' ? k >= 1 && k <= 5 : k >= 1 && k <= 15) << kind << k;

    // written, read back and written again: the same 144 bytes under the same code
    const ResultRecord rec = to_record(r, code);
    EXPECT_EQ(rec.kenn, code);
    // from_record returns the fields without the record code, so the code has to be given again
    // for the second writing. Comparing the encoded bytes covers the unused slots as well, which
    // must be equal too.
    const ResultRecord again = to_record(from_record<R>(decode_record(encode_record(rec))), code);
    EXPECT_EQ(encode_record(again), encode_record(rec));
}

// A new record struct needs a line here, and one that serves several codes is run under each of
// them.
TEST(ResultRecords, EveryRecordKeepsItsFieldsApartAndComesBackWhole) {
    check_plan<TitleRecord>("title", 0);
    check_plan<RunRecord>("run", 10);
    check_plan<ModulusRecord>("modulus", 20);
    check_plan<SectionRecord>("section", 30);
    check_plan<SpanRecord>("span", 50);
    check_plan<OpeningRecord>("opening", 55);
    check_plan<SupportRecord>("support", 60);
    check_plan<LoadRecord>("load", 70);
    check_plan<SpanLoadRecord>("span load", 80);
    check_plan<CrackRecord>("crack", 85);
    check_plan<CreepRecord>("creep", 90);
    check_plan<CutRecord>("cut", 100);
    // SwitchRecord has no kCode of its own, so it can be written only through the to_record that
    // takes the code.
    for (int code : {110, 120, 125, 130, 150, 160, 170})
        check_plan<SwitchRecord>("switch", code);
    check_plan<VariantRecord>("variant", 140);
    check_plan<PlotRecord>("plot", 180);
    check_plan<PictureRecord>("picture", 182);
    check_plan<DesignPointRecord>("design point", 500);
    check_plan<OutputPointRecord>("output point", 510);
    check_plan<ZeroPointRecord>("zero points", 520);
    check_plan<SupportForceRecord>("support forces", 530);
    check_plan<ShearPointRecord>("shear point", 540);
    check_plan<ShearPointRecord>("shear point, second pass", 541);
    check_plan<OpeningForceRecord>("opening forces", 546);
    for (int code : {5461, 5462, 5463})
        check_plan<OpeningDesignRecord>("opening design", code);
    check_plan<ChordRecord>("chords", 547);
    check_plan<ShearPartRecord>("shear part", 550);
    check_plan<ShearPartRecord>("shear part, second pass", 551);
    check_plan<DeflectionRecord>("deflection", 555);
    check_plan<MessageRecord>("warning", 9000);
    check_plan<MessageRecord>("fatal end", 9999);
}

// The slots of the records between engine and output, as the record table gives them.
TEST(ResultRecords, SlotsOfTheRecordsTheOutputReads) {
    // Here the slot numbers are written out by hand. The round trip cannot notice two fields
    // exchanged in `slots`, since writer and reader would move together; these literal
    // expectations do.
    const ResultRecord span = to_record(SpanRecord{.span = 2,
                                                   .cs_left = 3,
                                                   .cs_main = 4,
                                                   .cs_right = 5,
                                                   .divisions = 6,
                                                   .length = 7.5,
                                                   .part_left = 1.25,
                                                   .part_right = 0.75,
                                                   .stirrup_area = 2.5});
    EXPECT_EQ(span.kenn, 50);
    EXPECT_EQ((std::vector<int>{span.iw(1), span.iw(2), span.iw(3), span.iw(4), span.iw(5)}),
              (std::vector<int>{2, 3, 4, 5, 6}));
    // W5 belongs to no field of the span and must stay 0.
    EXPECT_EQ((std::vector<double>{span.w(1), span.w(2), span.w(3), span.w(4), span.w(5)}),
              (std::vector<double>{7.5, 1.25, 0.75, 2.5, 0}));

    // From here on most values equal the number of the slot they belong in, so that a loop can
    // compare slot k with k.
    const ResultRecord forces = to_record(SupportForceRecord{.support = 3,
                                                             .permanent = 1,
                                                             .full = 2,
                                                             .minimum = 3,
                                                             .maximum = 4,
                                                             .spring_min = 5,
                                                             .spring_max = 6});
    EXPECT_EQ(forces.kenn, 530);
    EXPECT_EQ(forces.iw(1), 3);
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(forces.w(k), k);

    const ResultRecord point = to_record(OutputPointRecord{.span = 1,
                                                           .x = 0.5,
                                                           .q_max = 2,
                                                           .q_min = 3,
                                                           .m_permanent = 4,
                                                           .m_max = 5,
                                                           .m_min = 6,
                                                           .bm_max = 7,
                                                           .bm_min = 8,
                                                           .as_bottom = 9,
                                                           .as_top = 10,
                                                           .rule_bm_max = 11,
                                                           .rule_bm_min = 12,
                                                           .equal_division = 13});
    EXPECT_EQ(point.w(1), 0.5);
    for (int k = 2; k <= 13; ++k)
        EXPECT_EQ(point.w(k), k);

    // The code is passed explicitly to override the struct's own 540; the slots are the same for
    // both passes.
    const ResultRecord shear = to_record(ShearPointRecord{.span = 1,
                                                          .part = 1,
                                                          .zone = 2,
                                                          .x = 1,
                                                          .shear_zero = 2,
                                                          .m = 3,
                                                          .z = 4,
                                                          .q_reduced = 5,
                                                          .q_haunch = 6,
                                                          .tau0 = 7,
                                                          .tau = 8,
                                                          .stirrups_min = 9,
                                                          .stirrups = 10,
                                                          .q_before = 11,
                                                          .tau_before = 12},
                                         ShearPointRecord::kSecondPass);
    EXPECT_EQ(shear.kenn, 541);
    EXPECT_EQ(shear.iw(2), 1);
    EXPECT_EQ(shear.iw(3), 2);
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(shear.w(k), k);

    const ResultRecord design = to_record(DesignPointRecord{.span = 1,
                                                            .kind = 2,
                                                            .top_bar = 3,
                                                            .top_spacing = 4,
                                                            .bottom_bar = 5,
                                                            .x = 1,
                                                            .q_max = 2,
                                                            .m_max = 3,
                                                            .m_min = 4,
                                                            .bm_max = 5,
                                                            .as_bottom = 6,
                                                            .as_top = 7,
                                                            .m_permanent = 8,
                                                            .rule_bm_max = 9,
                                                            .bm_min = 10,
                                                            .rule_bm_min = 11,
                                                            .point_kind = 12});
    EXPECT_EQ(design.kenn, 500);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(design.iw(k), k);
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(design.w(k), k);

    const ResultRecord zero = to_record(ZeroPointRecord{
        .span = 4, .min_from_left = 1, .min_from_right = 2, .max_from_left = 3, .max_from_right = 4});
    EXPECT_EQ(zero.iw(1), 4);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(zero.w(k), k);

    const ResultRecord deflection = to_record(DeflectionRecord{.span = 2,
                                                               .x = 1,
                                                               .elastic = 2,
                                                               .state1_start = 3,
                                                               .state1_end = 4,
                                                               .state2_start = 5,
                                                               .state2_end = 6,
                                                               .probable_start = 7,
                                                               .probable_end = 8});
    EXPECT_EQ(deflection.iw(1), 2);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(deflection.w(k), k);

    // The chords' values alternate in the record: steel of the upper chord in W2-W3, of the lower
    // in W4-W5, then stirrups, tau and depth in pairs with the upper chord first. The hanging
    // values lie between them in W8 and W9.
    ChordRecord chords{.span = 1, .opening = 2, .from_left = 1, .hanging_left = 8, .hanging_right = 9};
    chords.upper = {.zone = 3, .top = 2, .bottom = 3, .stirrups = 6, .tau = 10, .depth = 12};
    chords.lower = {.zone = 4, .top = 4, .bottom = 5, .stirrups = 7, .tau = 11, .depth = 13};
    const ResultRecord c = to_record(chords);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(c.iw(k), k);
    for (int k = 1; k <= 13; ++k)
        EXPECT_EQ(c.w(k), k);

    // 546: M-MAX, M-MIN, Q-MAX, Q-MIN at the left edge from W2, the middle from W6, the right from W10
    OpeningForceRecord opening{.span = 1, .from_left = 2};
    // Only the middle is filled: index 1 gives 2 + 4 * 1 = 6 for the first of its four slots,
    // hence W6 to W9.
    opening.at[1] = {.m_max = 6, .m_min = 7, .q_max = 8, .q_min = 9};
    const ResultRecord o = to_record(opening);
    EXPECT_EQ((std::vector<double>{o.w(6), o.w(7), o.w(8), o.w(9)}), (std::vector<double>{6, 7, 8, 9}));
}

// The title's 80 characters lie over IW1 onwards; the two switches of record 10 share W2.
TEST(ResultRecords, TextAndPackedSwitchesKeepTheirBytes) {
    const std::string title = "DURCHLAUFTRAEGER POS. 12";
    const ResultRecord t = to_record(TitleRecord{title});
    const std::string bytes = encode_record(t);
    // An assertion that ends the test, because the substr calls below rely on the full length.
    ASSERT_EQ(bytes.size(), kResultRecordBytes);
    // The text starts after the 4 bytes of the code. This title has 24 characters, so 56 blanks
    // follow.
    EXPECT_EQ(bytes.substr(4, 80), title + std::string(80 - title.size(), ' '));
    // Bytes 84 to 143 lie behind the title, beginning with the second half of W8, and stay zero
    // rather than blank.
    EXPECT_EQ(bytes.substr(84), std::string(kResultRecordBytes - 84, '\0'));

    const ResultRecord run = to_record(RunRecord{.echo_off = 1, .negative_off = 0});
    // W2 starts after the code and IW (4 + 20 = 24 bytes) and the 8 bytes of W1, at byte 32.
    const std::string w2 = encode_record(run).substr(24 + 8, 8);
    // The first switch occupies the first four bytes, lowest byte first. The length 8 is given
    // because the string would otherwise end at the first zero byte.
    EXPECT_EQ(w2, std::string("\1\0\0\0\0\0\0\0", 8));
    const RunRecord back = from_record<RunRecord>(run);
    EXPECT_EQ(back.echo_off, 1);
    EXPECT_EQ(back.negative_off, 0);
}

} // namespace
} // namespace qel
