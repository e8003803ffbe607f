// Scrolling a long list: the step asked for by a click on the bar beside the thumb, the end where
// nothing is left to scroll, and the wait across the full hour.
#include "Library/Msklib/masks/lmpscr.h"

#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmpula.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "platform/window/clock.h"

#include <gtest/gtest.h>

namespace msk {
namespace {

// 40 items in 10 slots from row 5, column 20, 10 columns wide: the bar is in columns 30 and 31.
void long_list(int first) {
    mpull.kind_set = 1;
    mpull.count = 10;
    mpull.total = 40;
    mpull.width = 10;
    mpull.row = 5;
    mpull.col = 20;
    mpull.first = first;
    mpull.activity = 0;
    Lmscrb(0);
}

void mouse_on_bar(int row) {
    int x1, x2, y1, y2;
    Lmxypi(30, 1, x1, x2, row, y1, y2);
    maske.mouse_x = (x1 + x2) / 2;
    maske.mouse_y = (y1 + y2) / 2;
}

TEST(ListScroll, StepsBesideTheThumb) {
    test::Bench bench;
    struct Case {
        const char *what;
        int first, row, activity, first_after;
    } cases[] = {
        {.what = "below the thumb at the end", .first = 31, .row = 14, .activity = 999, .first_after = 31},
        {.what = "up end of the bar: one item", .first = 11, .row = 5, .activity = 1, .first_after = 11 - 1},
        {.what = "above the thumb: half the slots",
         .first = 11,
         .row = 6,
         .activity = 1,
         .first_after = 11 - 10 / 2},
        {.what = "below the thumb: half the slots",
         .first = 11,
         .row = 13,
         .activity = 2,
         .first_after = 11 + 10 / 2},
        {.what = "at the top nothing to scroll", .first = 1, .row = 5, .activity = 999, .first_after = 1},
    };
    for (const Case &c : cases) {
        long_list(c.first);
        mouse_on_bar(c.row);
        Lmpscr(0, "", 0);
        EXPECT_EQ(mpull.activity, c.activity) << c.what;
        EXPECT_EQ(mpull.first, c.first_after) << c.what;
    }
}

TEST(ListScroll, ThumbOfTheBar) {
    test::Bench bench;
    long_list(11);
    int x1, x2, top, bottom, y2;
    Lmxypi(30, 2, x1, x2, 6, top, y2);
    Lmxypi(30, 2, x1, x2, 13, y2, bottom);
    const int h = bottom - top + 1;
    EXPECT_EQ(maske.thumb_top - top, static_cast<int>(10.0 / 40 * h)) << "(first - 1) / total of the bar";
    EXPECT_EQ(maske.thumb_bottom - maske.thumb_top + 1, static_cast<int>(h * 10.0 / 40));
}

TEST(ListScroll, WaitAcrossTheFullHour) {
    // 12:59:59 is second 3599 of the hour; two seconds later it is second 1 of the next.
    EXPECT_FALSE(wdelay_done(59 * 60 + 59, 0, 2));
    EXPECT_TRUE(wdelay_done(59 * 60 + 59, 1, 2));
    EXPECT_FALSE(wdelay_done(100, 101, 2));
}

} // namespace
} // namespace msk

namespace msk {
namespace {

// The mask's side of a long list: it fills the ten slots for the first visible item and calls
// the field again while the list asks for a refill.
struct LongListMask {
    std::string result;
    int exit = -1, calls = 0;
    void fill() {
        for (int k = 1; k <= 10; ++k) {
            const int item = mpull.first + k - 1;
            mpull.item_text(k) = "Eintrag " + std::to_string(item);
            mpull.value_text(k) = "E" + std::to_string(item);
        }
    }
    void run(int kind) {
        mpull.kind_set = kind;
        mpull.count = 10;
        mpull.total = 40;
        mpull.width = 12;
        mpull.row = 5;
        mpull.col = 40;
        mpull.first = 1;
        do {
            fill();
            ++calls;
            Alfein(10, 5, 4, "E1", "", exit, 2, result);
        } while (mpull.activity == 1 || mpull.activity == 2);
    }
};

TEST(ListScroll, CursorKeysScrollAndTheMaskRefills) {
    test::Bench bench;
    // From item 1, eleven times Down: nine moves to slot 10, then two scrolls by one item.
    std::string keys;
    for (int i = 0; i < 11; ++i)
        keys += "key Down\n";
    bench.script(keys + "key Enter");
    std::string first_slot;
    WindowCalls &w = window_calls();
    auto glue = w.next_event;
    w.next_event = [&](int &k1, int &k2, int &ev, std::string &line) {
        first_slot = bench.at(40, 5, 10);
        return glue(k1, k2, ev, line);
    };
    LongListMask mask;
    mask.run(2);
    w.next_event = glue;
    EXPECT_EQ(mask.calls, 1 + 2) << "the field came back twice for a refill";
    EXPECT_EQ(mask.exit, 0);
    EXPECT_EQ(std::string(plat::Text<4>(mask.result).trimmed()), "E12");
    EXPECT_EQ(first_slot, "Eintrag 3 ") << "the first slot after two scrolls, before Enter";
}

TEST(ListScroll, ClickBelowTheThumbScrollsHalfAPage) {
    test::Bench bench;
    // The bar is in columns 52 and 53; row 13 lies below the thumb of items 1 to 10. The click on
    // slot 1 then takes the first item of the scrolled list: 1 + 10 / 2.
    bench.script("click 52 13\nclick 44 5");
    LongListMask mask;
    mask.run(2);
    EXPECT_EQ(mask.calls, 2);
    EXPECT_EQ(std::string(plat::Text<4>(mask.result).trimmed()), "E" + std::to_string(1 + 10 / 2));
}

} // namespace
} // namespace msk

namespace msk {
namespace {

TEST(ListScroll, MultiSelectMarksSurviveScrolling) {
    test::Bench bench;
    // A click marks item 2; eight Downs reach slot 10, two more scroll to items 3 to 12; eleven
    // Ups come back to slot 1 and scroll to items 1 to 10 again; Enter there marks item 1.
    std::string keys = "click 44 6\n";
    for (int i = 0; i < 10; ++i)
        keys += "key Down\n";
    for (int i = 0; i < 11; ++i)
        keys += "key Up\n";
    bench.script(keys + "key Enter\nkey Esc");
    LongListMask mask;
    mask.run(4);
    EXPECT_EQ(mask.calls, 1 + 2 + 2);
    plat::Arr<std::int32_t, 25> marks{};
    Lmpge1(0, 1, marks, 25);
    EXPECT_EQ(marks(1), 1);
    EXPECT_EQ(marks(2), 1);
    int others = 0;
    for (int k = 3; k <= 25; ++k)
        others += marks(k);
    EXPECT_EQ(others, 0);
}

} // namespace
} // namespace msk

namespace msk {
namespace {

// The mouse on the bar of LongListMask: columns 52 and 53, slots in rows 5 to 14, the thumb of
// items 1 to 10 of 40 in rows 6 and 7 (a quarter of the eight bar rows 6 to 13).
std::string chosen_after(const std::string &script, int &calls) {
    test::Bench bench;
    bench.script(script + "\nclick 44 5");
    LongListMask mask;
    mask.run(2);
    calls = mask.calls;
    return std::string(plat::Text<4>(mask.result).trimmed());
}

TEST(ListScroll, HeldArrowRepeatsAClickStepsOnce) {
    struct Case {
        const char *what, *script;
        int first_after;
    } cases[] = {
        {.what = "click on the down end", .script = "click 52 14", .first_after = 1 + 1},
        // Held: one step, the wait of five delays, then one item a step until the end of the list.
        {.what = "held on the down end", .script = "press 52 14\nrelease", .first_after = 40 - 10 + 1},
    };
    for (const Case &c : cases) {
        int calls = 0;
        EXPECT_EQ(chosen_after(c.script, calls), "E" + std::to_string(c.first_after)) << c.what;
        EXPECT_EQ(calls, 1 + (c.first_after - 1)) << c.what << ": one refill per step";
    }
}

TEST(ListScroll, HeldButtonWaitsFiveDelaysFirst) {
    test::Bench bench;
    bench.script("press 52 14\nrelease\nclick 44 5");
    const plat::LocalTime t0 = plat::clock_now();
    LongListMask mask;
    mask.run(2);
    const plat::LocalTime t1 = plat::clock_now();
    const int waited = (t1.minute * 60 + t1.second) - (t0.minute * 60 + t0.second);
    EXPECT_GE(waited, 5 * 2) << "five delays of 2 s before the steps repeat";
    EXPECT_LT(waited, 5 * 2 + 2) << "the repeated steps do not wait";
}

TEST(ListScroll, ThumbDragMovesByTheDragsShare) {
    // The thumb taken in row 6 and pulled 3 of the bar's 8 rows down stands for 3/8 of the 40
    // items further on; the release ends the drag, the click takes the new first item.
    int calls = 0;
    const int first = 1 + 3 * 40 / 8;
    EXPECT_EQ(chosen_after("press 52 6\nmove 52 9\nrelease", calls), "E" + std::to_string(first));
    EXPECT_EQ(calls, 1 + 2) << "15 items in steps of at most the 10 slots";
    EXPECT_EQ(mpull.drag, 0);
}

} // namespace
} // namespace msk
