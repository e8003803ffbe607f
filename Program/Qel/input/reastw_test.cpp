// Field navigation of the list masks: the first walk, the moves by exit code, backing out at the
// first field (not in the general data of a direct modification) and the decision at the end.
#include "Program/Qel/input/reastw.h"

#include <gtest/gtest.h>

namespace qel::input {
namespace {

struct Move {
    const char *what;
    // The state word matters only for exit 5 at index 1 with count 10.
    int mode, exit, index, count, state;
    int index_after, mask_exit_after;
    // Expected return value: true exactly when mask_exit comes out as 1 and Endc would have to
    // decide.
    bool end;
};

TEST(Reastw, MovesByExitCode) {
    // In mode 1 the exit code is ignored while index is below count, so even Escape moves from 4
    // to 5. At field 10 of 10 the code counts again: 4 gives 11, which wraps to index 1 with
    // mask_exit 1.
    const Move cases[] = {
        {"first walk goes on whatever the exit", 1, 3, 4, 10, 1, 5, 0, false},
        {"first walk past the last field ends", 1, 4, 10, 10, 1, 1, 1, true},
        {"Enter", 2, 0, 4, 10, 1, 5, 0, false},
        {"down", 2, 4, 4, 10, 1, 5, 0, false},
        {"up", 2, 2, 4, 10, 1, 3, 0, false},
        {"up at the first field backs out", 2, 2, 1, 10, 1, 0, -1, false},
        {"page down ends the mask", 2, 1, 4, 10, 1, 4, 1, true},
        {"Escape cancels", 2, 3, 4, 10, 1, 4, -2, false},
        {"page up within the mask goes to the first field", 2, 5, 4, 10, 1, 1, 0, false},
        {"page up at the first field backs out", 2, 5, 1, 7, 3, 0, -1, false},
        {"page up at the first general data field of a direct modification stays", 2, 5, 1, 10, 3, 1, 0,
         false},
        {"Enter past the last field ends", 2, 0, 7, 7, 1, 1, 1, true},
    };
    for (const Move &c : cases) {
        // mask_exit must start at 0: a plain move leaves it untouched, and a leftover 1 would be
        // returned as the end of the mask.
        int index = c.index, mask_exit = 0;
        const bool end = reastw_move(c.mode, c.exit, index, c.count, mask_exit, c.state);
        EXPECT_EQ(index, c.index_after) << c.what;
        EXPECT_EQ(mask_exit, c.mask_exit_after) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
    }
}

TEST(Reastw, EndOfMaskByTheLegend) {
    struct End {
        int code, index_after, mask_exit_after;
    };
    // With seven fields, code 2 goes back to the last one, index 7, and stays in the mask; 0, 1
    // and 4 all go forward.
    const End cases[] = {{0, 1, 2}, {1, 1, 2}, {4, 1, 2}, {2, 7, 0}, {3, 1, -2}, {5, 1, 0}};
    for (const End &c : cases) {
        // The state reastw_move leaves after stepping past the last field.
        int index = 1, mask_exit = 1;
        reastw_end(c.code, index, 7, mask_exit);
        EXPECT_EQ(index, c.index_after) << "code " << c.code;
        EXPECT_EQ(mask_exit, c.mask_exit_after) << "code " << c.code;
    }
}

} // namespace
} // namespace qel::input
