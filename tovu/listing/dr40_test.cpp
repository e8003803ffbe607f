// The soil echo of both sides under a rise of the ground behind the wall: each layer as typed, and
// the depth each table counts from.
#include "tovu/listing/echo.h"
#include "tovu/listing/listing_testing.h"

#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/eindat.h"
#include "incl/erddr1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tovu::test {
namespace {

class SoilEchoTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        reset_engine_blocks();
        texts("722 NAMEN\n724 WERTE\n1330 AB GELAENDE\n1331 AB WANDKOPF\n");
        eindat.EDRU(4) = 1;
        const float thickness[] = {1.0f, 1.5f, 3.0f, 93.5f};
        const char *names[] = {"Auffuellung", "Schluff", "Sand", "Kies"};
        boden.IANZS(2) = 4;
        for (int i = 1; i <= 4; ++i) {
            boden.DZ(i, 2) = eindat.ESCH(esch::thickness)(i, 2) = thickness[i - 1];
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

// Ground rising 2 m behind the wall: the front layers still count from the wall head, so every one
// is listed as typed, and the line under each table says where its thicknesses count from.
TEST_F(SoilEchoTest, FrontLayersAreListedAsTypedUnderARiseOfTheGround) {
    struct Case {
        const char *name;
        int side;
        float zspeg;
        const char *reference;
        float top; // the depth the table counts from
    };
    const Case cases[] = {
        {"front, ground rising behind the wall", 2, -2, "AB WANDKOPF", 0},
        {"front, level ground", 2, 0, "AB WANDKOPF", 0},
        {"behind the wall, rising ground", 1, -2, "AB GELAENDE", -2},
        {"behind the wall, level ground", 1, 0, "AB WANDKOPF", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start_writing();
        berme.ZSPEG = c.zspeg;
        for (int i = 1; i <= 4; ++i) {
            boden.DZ(i, 1) = boden.DZ(i, 2);
            eindat.ESCH(esch::thickness)(i, 1) = eindat.ESCH(esch::thickness)(i, 2);
            eindat.ESNAM(i, 1) = eindat.ESNAM(i, 2);
        }
        boden.IANZS(1) = 4;
        eindat.EDRU(3) = 1;
        Dr40(static_cast<std::int16_t>(c.side));
        const std::vector<std::string> lines = written();
        const std::vector<std::string> names = table(lines, "NAMEN");
        ASSERT_EQ(names.size(), 4u);
        EXPECT_EQ(names[0].substr(0, 22), "    1      Auffuellung");
        const std::vector<std::string> values = table(lines, "WERTE");
        ASSERT_EQ(values.size(), 4u);
        EXPECT_EQ(values[0].substr(0, 18), "    1         1.00");
        EXPECT_EQ(values[1].substr(0, 18), "    2         1.50");
        char depth[16];
        std::snprintf(depth, sizeof depth, "%6.2f m", c.top);
        const std::string line =
            std::string(c.reference) + std::string(64 - std::strlen(c.reference), ' ') + depth;
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

// The bottom layer reaches depth 99 in the calculation; a thickness typed shorter is named.
TEST_F(SoilEchoTest, BottomLayerTypedShorterIsNamedAsCarriedDown) {
    texts("722 NAMEN\n724 WERTE\n1320 Bis 99 m; eingegeben\n1330 AB GELAENDE\n1331 AB WANDKOPF\n");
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
    eindat.ESCH(esch::thickness)(4, 2) = 3.0f; // 5.5 m of layers above: it would end at 8.5 m
    Dr40(2);
    EXPECT_EQ(noted(), note + std::string(64 - note.size(), ' ') + "  3.00 m");
}

// The coefficient table heads each column by what it holds: the minimum-pressure coefficient, the
// horizontal active coefficient Ka cos(delta) with plain active pressure, the increased active one,
// the at-rest one, and the horizontal passive one; each value ends in the column where its head ends
// (the shipped texts).
TEST_F(SoilEchoTest, CoefficientColumnsAreHeadedByWhatTheyHold) {
    texts(shipped_text_source());
    struct Case {
        std::int16_t ke;
        const char *head; // of the active column that the pressure rule fills
    };
    for (const Case c : {Case{1, "Kah"}, Case{2, "Kah,erh"}, Case{3, "K0"}}) {
        SCOPED_TRACE(c.head);
        start_writing();
        erddru.KE = c.ke;
        erddru.KMIN = 1;
        erddru.WAM(1, 2) = 0.2f, erddru.WA(1, 2) = 0.41f, erddru.WP(1, 2) = 3.0f;
        Dr40(2);
        const std::vector<std::string> lines = written();
        const auto head = std::find_if(lines.begin(), lines.end(), [](const std::string &l) {
            return l.find("Kmin") != std::string::npos;
        });
        ASSERT_NE(head, lines.end());
        const std::vector<std::string> rows = rows_of(std::vector<std::string>(head, lines.end()));
        ASSERT_FALSE(rows.empty());
        const auto end_of = [](const std::string &line, const std::string &word) {
            const std::size_t at = line.find(word);
            return at == std::string::npos ? std::string::npos : at + word.size();
        };
        const std::pair<const char *, const char *> columns[] = {
            {"Kmin", "0.20"}, {c.head, "0.41"}, {"Kph", "3.00"}};
        for (const auto &[label, value] : columns)
            EXPECT_EQ(end_of(*head, std::string(" ") + label + " "), end_of(rows[0], value) + 1)
                << label << "\n"
                << *head << "\n"
                << rows[0];
    }
}

} // namespace
} // namespace tovu::test
