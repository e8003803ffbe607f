// The soil echo of the excavation side below a rise of the ground behind the wall: the layers inside
// the rise are left out, the numbering starts again below it, and a layer reaching into it shows
// only its part below depth 0.
#include "tovu/listing/echo.h"
#include "tovu/listing/listing_testing.h"

#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/eindat.h"

#include <gtest/gtest.h>

namespace tovu::test {
namespace {

class SoilEchoTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        reset_engine_blocks();
        texts("722 NAMEN\n724 WERTE\n");
        eindat.EDRU(4) = 1;
        const float thickness[] = {1.0f, 1.5f, 3.0f, 93.5f};
        const char *names[] = {"Auffuellung", "Schluff", "Sand", "Kies"};
        boden.IANZS(2) = 4;
        for (int i = 1; i <= 4; ++i) {
            boden.DZ(i, 2) = eindat.ESCH(1)(i, 2) = thickness[i - 1];
            eindat.ESNAM(i, 2) = names[i - 1];
        }
        start_writing();
    }
    // The rows of the table that follows the head record with TEXT.
    static std::vector<std::string> table(const std::vector<std::string> &lines, const std::string &head) {
        std::vector<std::string> rows;
        std::size_t i = 0;
        while (i < lines.size() && lines[i] != rec(head))
            ++i;
        for (; i + 1 < lines.size(); ++i) {
            if (lines[i] == rec("$TBON") && !rows.empty())
                break;
            if (lines[i] == rec("$-1"))
                rows.push_back(lines[i + 1]);
        }
        return rows;
    }
};

TEST_F(SoilEchoTest, LayersBelowTheRiseOfTheGround) {
    // the ground rises 2 m behind the wall: the first layer lies within the rise, the second reaches
    // 0.5 m below depth 0
    eindat.EKEP(10) = 1;
    eindat.EREP(5) = 2;
    berme.DH(1) = 2;
    Dr40(2);
    const std::vector<std::string> lines = written();
    const std::vector<std::string> names = table(lines, "NAMEN");
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].substr(0, 18), "    1      Schluff");
    EXPECT_EQ(names[2].substr(0, 15), "    3      Kies");
    const std::vector<std::string> values = table(lines, "WERTE");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].substr(0, 18), "    1         0.50"); // 1.5 m less the 1 m above depth 0
    EXPECT_EQ(values[1].substr(0, 18), "    2         3.00");
}

TEST_F(SoilEchoTest, WithoutARiseEveryLayerIsListed) {
    Dr40(2);
    const std::vector<std::string> lines = written();
    EXPECT_EQ(table(lines, "NAMEN").size(), 4u);
    const std::vector<std::string> values = table(lines, "WERTE");
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0].substr(0, 18), "    1         1.00");
}

// The bottom layer reaches depth 99 in the calculation; a thickness typed shorter is named.
TEST_F(SoilEchoTest, BottomLayerTypedShorterIsNamedAsCarriedDown) {
    texts("722 NAMEN\n724 WERTE\n1320 Bis 99 m; eingegeben\n");
    const std::string note = "Bis 99 m; eingegeben";
    const auto noted = [&] {
        for (const std::string &l : written())
            if (l.rfind(note, 0) == 0)
                return l;
        return std::string();
    };
    Dr40(2);
    EXPECT_EQ(noted(), "") << "typed down to 99 m";
    start_writing();
    eindat.ESCH(1)(4, 2) = 3.0f; // 5.5 m of layers above: it would end at 8.5 m
    Dr40(2);
    EXPECT_EQ(noted(), note + std::string(64 - note.size(), ' ') + "  3.00 m");
}

TEST(Chkzbm, LayerAgainstTheBerm) {
    struct Case {
        float top, bottom;
        int klass;
    };
    for (const Case c :
         {Case{-2, -1, 4}, Case{-1, 0.0005f, 4}, Case{-1, 0.5f, 2}, Case{0, 3, 1}, Case{0.5f, 3, 0}}) {
        float depth = 0;
        std::int16_t klass = -1, ierr = -1;
        Chkzbm(c.top, c.bottom, 0.001f, depth, klass, ierr);
        EXPECT_EQ(klass, c.klass) << c.top << " " << c.bottom;
        EXPECT_EQ(ierr, 0);
    }
}

} // namespace
} // namespace tovu::test
