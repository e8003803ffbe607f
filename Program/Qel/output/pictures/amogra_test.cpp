// Envelope pictures of the two-span beam: labels of a moment jump at a support, the smallest axis,
// warnings among the result points.
#include "Program/Qel/output/pictures/amogra.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/files/mrvdat_records.h"
#include "Program/Qel/output/pictures/testing/pictures_testing.h"
#include "incl/metcom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qel {
namespace {

class Envelopes : public test::ResultPictureTree {
protected:
    std::vector<test::Label> moments() {
        const plat::Text<80> name("MOM.MTF");
        int length = 7;
        float top = 7, bottom = 7;
        Amogra(name, length, top, bottom);
        return test::labels(picture("MOM.MTF"));
    }
    // Value labels only (the ordinate labels stand at the paper's left edge).
    static std::vector<test::Label> values(const std::vector<test::Label> &all, const char *text) {
        std::vector<test::Label> out;
        std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                     [&](const test::Label &l) { return l.text == text && l.x > msk::metcom.xmin + 0.5f; });
        return out;
    }
};

// Span 2 starts with -20 where span 1 ends with -25: the end value ends at the support, the start
// value begins after it. A warning record among the points changes nothing.
TEST_F(Envelopes, JumpAtASupportLabelsBothSides) {
    auto &recs = run_results().records;
    const auto first_of_span_2 = std::find_if(recs.begin(), recs.end(), [](const ResultRecord &r) {
        return r.kenn == OutputPointRecord::kCode && from_record<OutputPointRecord>(r).span == 2;
    });
    ASSERT_NE(first_of_span_2, recs.end());
    auto point = from_record<OutputPointRecord>(*first_of_span_2);
    point.m_max = point.m_min = -20;
    *first_of_span_2 = to_record(point);
    recs.insert(first_of_span_2, to_record(MessageRecord{.number = 1}, 9100));
    const auto all = moments();
    const auto end = values(all, "-25.00"), start = values(all, "-20.00");
    ASSERT_EQ(end.size(), 2u);
    ASSERT_EQ(start.size(), 2u);
    float sx, sy;
    msk::Mwtran(beam.L, -(-25.0f), sx, sy); // drawn flipped: negative moments upward
    EXPECT_NEAR(end[0].x + 6 * 2.54f, sx, 1e-3f) << "ending at the support";
    EXPECT_NEAR(end[0].y, sy + 1.0f, 1e-3f);
    EXPECT_NEAR(start[0].x, sx + 2.0f, 1e-3f) << "beginning after it";
}

TEST_F(Envelopes, SmallMomentsKeepTheAxisFromMinusOneToOne) {
    for (auto &r : run_results().records) {
        if (r.kenn != OutputPointRecord::kCode)
            continue;
        auto point = from_record<OutputPointRecord>(r);
        point.m_max = point.m_min = point.m_max / 100;
        r = to_record(point);
    }
    const auto all = moments();
    for (const char *t : {"-1.00", "1.00"})
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const test::Label &l) {
            return l.text == t && l.x <= msk::metcom.xmin + 0.5f;
        })) << t;
}

TEST_F(Envelopes, NoPictureWithoutPoints) {
    auto &recs = run_results().records;
    recs.erase(std::remove_if(recs.begin(), recs.end(),
                              [](const ResultRecord &r) { return r.kenn == OutputPointRecord::kCode; }),
               recs.end());
    moments();
    EXPECT_FALSE(std::filesystem::exists(work() / "MOM.MTF"));
}

} // namespace
} // namespace qel
