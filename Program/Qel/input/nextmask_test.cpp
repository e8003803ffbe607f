// The course of the input masks: every mask shown walking forward from the first step and backward
// from the last, for the switch combinations that decide it.
#include "Program/Qel/input/nextmask.h"

#include <gtest/gtest.h>

#include <string>

namespace qel::input {
namespace {

// Applies the same exit e at every step and lists the masks passed, until the step leaves 1..12.
// The guard ends a walk that stops advancing after 20 masks, so a faulty rule shows up as a wrong
// list, not as an endless loop.
std::string walk(const SequenceSwitches &s, int from, int e) {
    std::string masks;
    for (int k = from, guard = 0; k >= 1 && k <= kMaskSteps && guard < 20; k = next_step(k, e, s), ++guard)
        masks += (masks.empty() ? "" : " ") + std::to_string(mask_of_step(k));
    return masks;
}

struct Course {
    const char *what;
    SequenceSwitches s;
    const char *forward;  // from step 1
    const char *backward; // from step 12
};

TEST(NextMask, MasksShownForwardAndBackward) {
    // In the third case, going forward from step 2 gives 3, then 4 (design on), 6 (no haunch) and
    // 7 (no openings), which is mask 35. Going back from step 8 gives 7, 6, 5, 3 and 2, so mask 3
    // follows mask 4 and 35 is passed over. The fourth case has self-weight mode 2 to show that
    // only 0 drops mask 51.
    const Course cases[] = {
        {.what = "everything on",
         .s = {.design = 1, .haunch = 1, .openings = 1, .selfweight = 1, .picture = 1, .geometry = 1},
         .forward = "2 3 32 34 35 4 51 5 6 7",
         .backward = "7 6 5 51 4 34 32 3 2"},
        {.what = "design off, haunches: masks 31 and 33, never 3 or 32",
         .s = {.design = 0, .haunch = 1, .openings = 0, .selfweight = 0, .picture = 1, .geometry = 1},
         .forward = "2 31 33 35 4 5 6 7",
         .backward = "7 6 5 4 33 31 2"},
        {.what = "design on, no haunch, no openings, no self-weight",
         .s = {.design = 1, .haunch = 0, .openings = 0, .selfweight = 0, .picture = 1, .geometry = 1},
         .forward = "2 3 35 4 5 6 7",
         .backward = "7 6 5 4 3 2"},
        {.what = "design off without haunches",
         .s = {.design = 0, .haunch = 0, .openings = 0, .selfweight = 2, .picture = 1, .geometry = 1},
         .forward = "2 31 35 4 51 5 6 7",
         .backward = "7 6 5 51 4 31 2"},
        {.what = "no beam pictures: no elevation and plan",
         .s = {.design = 1, .haunch = 0, .openings = 1, .selfweight = 0, .picture = 0, .geometry = 1},
         .forward = "2 3 34 4 5 6 7",
         .backward = "7 6 5 4 34 3 2"},
        {.what = "only arbitrary cross-sections: no elevation and plan",
         .s = {.design = 0, .haunch = 0, .openings = 0, .selfweight = 0, .picture = 1, .geometry = 0},
         .forward = "2 31 4 5 6 7",
         .backward = "7 6 5 4 31 2"},
    };
    for (const Course &c : cases) {
        EXPECT_EQ(walk(c.s, 1, 2), c.forward) << c.what;
        EXPECT_EQ(walk(c.s, 12, -1), c.backward) << c.what;
    }
}

// With design on, step 5 (mask 33) is one that a move would pass over; staying on it shows that
// the skip rules act only on exits -1 and 2.
TEST(NextMask, OtherExitsStayAndGroupsFollowTheTable) {
    const SequenceSwitches s{
        .design = 1, .haunch = 1, .openings = 1, .selfweight = 1, .picture = 1, .geometry = 1};
    for (int e : {0, 1, 3, -2, 5})
        EXPECT_EQ(next_step(5, e, s), 5) << "exit " << e;
    // Steps 0 and 13 lie outside the table; they are how a caller sees that the sequence was left
    // at either end.
    EXPECT_EQ(next_step(1, -1, s), 0) << "back out of the first mask";
    EXPECT_EQ(next_step(12, 2, s), 13) << "past the last mask";
    // All twelve masks of the table, then 8 as an unknown number, which must give group 0.
    const int groups[][2] = {{2, 1}, {3, 2},  {31, 2}, {32, 2}, {33, 2}, {34, 2}, {35, 2},
                             {4, 3}, {51, 4}, {5, 4},  {6, 5},  {7, 6},  {8, 0}};
    for (const auto &g : groups)
        EXPECT_EQ(group_of_mask(g[0]), g[1]) << "mask " << g[0];
}

} // namespace
} // namespace qel::input
