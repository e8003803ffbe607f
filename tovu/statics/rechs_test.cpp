// Checks of the state calculation's status line: from the second pass of the bedding iteration on,
// the second line shows the stage and the pass, the first line keeps what the stage loop put there.
#include "incl/bettun.h"
#include "incl/tovucm.h"
#include "korlib5w/blocks.h"
#include "korlib5w/texts.h"
#include "platform/runtime/format.h"
#include "tovu/statics/statics.h"
#include "tovu/statics/walltest.h"

#include <gtest/gtest.h>

using namespace tovu;

TEST(Rechs, StatusLineCountsThePassesOfTheBedding) {
    const plat::Text<25> first = "Bauphase  3 Statik";
    for (bool bedded : {false, true}) {
        test::anchored_pit(3.0f, 0.75f);
        if (bedded)
            test::subgrade_in_front();
        tovucm.IAUS = 3;
        kor::berwcm.text1 = first;
        kor::berwcm.text2 = plat::Text<25>();
        std::int16_t status = -1;
        Schnre(status, 0);
        EXPECT_EQ(kor::berwcm.text1.view(), first.view());
        if (!bedded) { // one pass per trial: nothing to count
            EXPECT_TRUE(kor::berwcm.text2.blank());
            continue;
        }
        // Stage "(I3)", a blank, the pass "(I3)", each behind its program text.
        const std::string line =
            kor::holtxt_string(1289) + plat::fmt_i(3, 3) + " " + kor::holtxt_string(1291);
        const std::string shown(kor::berwcm.text2.view());
        ASSERT_EQ(shown.substr(0, line.size()), line);
        int pass = 0;
        ASSERT_EQ(plat::fmt_read(shown.substr(line.size(), 3), "(I3)", {pass}), plat::io_ok);
        EXPECT_GE(pass, 2);
        EXPECT_LE(pass, 50);
    }
}
