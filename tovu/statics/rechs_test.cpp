// Checks of the trial calculation's progress: from the second pass of the bedding iteration on,
// every pass is handed to the program's hook; a wall without bedding needs one pass and hands none.
#include "incl/tovucm.h"
#include "tovu/statics/progress.h"
#include "tovu/statics/statics.h"
#include "tovu/statics/walltest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tovu;

TEST(Rechs, HandsEveryPassOfTheBeddingToTheProgram) {
    for (bool bedded : {false, true}) {
        SCOPED_TRACE(bedded ? "bedded" : "without bedding");
        test::anchored_pit(3.0f, 0.75f);
        if (bedded)
            test::subgrade_in_front();
        std::vector<int> passes;
        const PassHook previous = set_pass_hook([&](std::int16_t pass) { passes.push_back(pass); });
        std::int16_t status = -1;
        Schnre(status, 0);
        set_pass_hook(previous);
        if (!bedded) {
            EXPECT_TRUE(passes.empty());
            continue;
        }
        ASSERT_FALSE(passes.empty());
        // each trial counts its passes from 2 on, one by one, never beyond the limit of 50
        for (std::size_t k = 0; k < passes.size(); ++k) {
            EXPECT_LE(passes[k], 50);
            if (k > 0 && passes[k] != 2)
                EXPECT_EQ(passes[k], passes[k - 1] + 1) << "pass " << k;
            else
                EXPECT_EQ(passes[k], 2) << "the first pass counted of a trial";
        }
    }
}
