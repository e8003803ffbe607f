// Checks of the extremes of a force line: the largest magnitude down to a depth, the marks on end
// points and local extremes, jumps in mode 2, the clearing of old marks and a zero line.
#include "tovu/statics/statics.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tovu;

namespace {

// Parallel arrays, one entry per point. The table rows leave the flags empty, so they must be
// sized to the point count before Suloex writes through the view.
struct Line {
    std::vector<float> z, f;
    std::vector<std::int16_t> flags;
};

// Positions are returned counting from 1, as Suloex indexes its points, so the expected marks can
// be read as point numbers.
std::vector<int> marked(const Line &l) {
    std::vector<int> out;
    for (std::size_t i = 0; i < l.flags.size(); ++i)
        if (l.flags[i] & 8)
            out.push_back(static_cast<int>(i) + 1);
    return out;
}

} // namespace

TEST(Suloex, MarksAndMaximum) {
    struct Row {
        const char *name;
        Line line;
        std::int16_t mode;
        float zlim;
        float fmax;
        std::vector<int> marks;
    };
    // The limit at 1.5 cuts the segment from 10 to 100 halfway: 10 + 90 * 0.5 = 55, and division
    // by 1000 gives 0.055. The zero line has a tolerance of zero, and the strict comparisons keep
    // its end points unmarked.
    std::vector<Row> rows = {
        {.name = "rise and fall",
         .line = {{0, 1, 2, 3, 4}, {0, 50, 120, 40, 0}, {}},
         .mode = 1,
         .zlim = 4,
         .fmax = 0.12f,
         .marks = {3}},
        {.name = "non-zero ends",
         .line = {{0, 1, 2, 3}, {-10, -80, -30, 20}, {}},
         .mode = 1,
         .zlim = 3,
         .fmax = 0.08f,
         .marks = {1, 2, 4}},
        {.name = "maximum only",
         .line = {{0, 1, 2}, {5, -9, 3}, {}},
         .mode = 0,
         .zlim = 2,
         .fmax = 0.009f,
         .marks = {}},
        {.name = "limit between points",
         .line = {{0, 1, 2}, {0, 10, 100}, {}},
         .mode = 0,
         .zlim = 1.5f,
         .fmax = 0.055f,
         .marks = {}},
        {.name = "jump in mode 2",
         .line = {{0, 1, 1, 2}, {10, 10, 30, 30}, {}},
         .mode = 2,
         .zlim = 2,
         .fmax = 0.03f,
         .marks = {1, 2, 3, 4}},
        {.name = "same jump in mode 1",
         .line = {{0, 1, 1, 2}, {10, 10, 30, 30}, {}},
         .mode = 1,
         .zlim = 2,
         .fmax = 0.03f,
         .marks = {1, 4}},
        {.name = "zero line",
         .line = {{0, 1, 2}, {0, 0, 0}, {}},
         .mode = 2,
         .zlim = 2,
         .fmax = 0.0f,
         .marks = {}},
    };
    for (Row &r : rows) {
        const auto n = static_cast<std::int16_t>(r.line.z.size());
        r.line.flags.assign(n, 1); // other bits stay
        // The result is a magnitude and cannot be negative, so -1 exposes an output that was never
        // written.
        float fmax = -1.0f;
        Suloex(RVec(r.line.z.data(), n), RVec(r.line.f.data(), n), n, r.mode, r.zlim,
               IVec(r.line.flags.data(), n), 0, fmax);
        EXPECT_NEAR(fmax, r.fmax, 1e-6f) << r.name;
        EXPECT_EQ(marked(r.line), r.marks) << r.name;
        for (std::int16_t f : r.line.flags)
            EXPECT_TRUE(f & 1) << r.name;
    }
}

TEST(Suloex, ClearRemovesOldMarks) {
    // All three points start marked. The zero ends lose bit 8 and do not regain it, while the peak
    // of 5 is marked anew; the last flag goes from 9 to 1.
    Line l{{0, 1, 2}, {0, 5, 0}, {8, 8, 8 | 1}};
    float fmax = 0.0f;
    Suloex(RVec(l.z.data(), 3), RVec(l.f.data(), 3), 3, 1, 2.0f, IVec(l.flags.data(), 3), 1, fmax);
    EXPECT_EQ(marked(l), std::vector<int>{2});
    EXPECT_EQ(l.flags[2], 1);
}
