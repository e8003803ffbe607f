// The moment-reduction lines of the design print: the values of the design block in their columns,
// the levels only with a datum, and the single line when nothing was reduced.
#include "tovu/listing/design_print.h"
#include "tovu/listing/listing_testing.h"

#include "incl/bemerg.h"
#include "incl/grube.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tovu::test {
namespace {

using Records = std::vector<std::string>;

// VALUE printed as "%W.2f" (the fixed edit descriptor FW.2 for values that fit).
std::string fixed(float value, int width) {
    char b[32];
    std::snprintf(b, sizeof b, "%*.2f", width, static_cast<double>(value));
    return b;
}

std::string line(std::initializer_list<std::pair<std::size_t, std::string>> fields) {
    std::string r(72, ' ');
    for (const auto &[column, text] : fields)
        r.replace(column - 1, text.size(), text);
    return r;
}

class DrmabTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        texts("1082 FELD\n1083 Tiefe\n1084 m Text\n1085 kNm/m\n1086 Kote\n1087 STUETZE\n1088 KEINE\n");
        bemerg = {};
        grube = {};
        start_writing();
    }
    void TearDown() override {
        bemerg = {};
        grube = {};
        ListingTest::TearDown();
    }
};

TEST_F(DrmabTest, ReducedFieldAndSupportMomentsWithTheirLevels) {
    struct Case {
        const char *name;
        std::int16_t field, support, datum;
        Records records;
    };
    const float z_field = 4.25f, z_support = 7.5f, amount = 12.375f, head = 101.5f;
    // The unit in column 67 makes the running text wrap behind the last blank before it: the amount
    // and its unit come out as a record of their own, never joined to the keep record after them.
    const std::string full =
        line({{1, "Tiefe"}, {8, fixed(z_field, 5)}, {14, "m Text"}, {59, fixed(amount, 8)}, {67, "kNm/m"}});
    const std::size_t cut = full.find_last_of(' ', 65) + 1;
    const std::string depth_line = rec(full.substr(0, cut));
    const std::string amount_line = rec(plat::trim(full.substr(cut)));
    const std::string level_line = line({{1, "Kote"}, {7, fixed(head - z_field, 6)}});
    const std::string support_line =
        line({{1, "Tiefe"}, {8, fixed(z_support, 5)}, {20, "Kote"}, {26, fixed(head - z_support, 6)}});
    // clang-format off
    const std::vector<Case> cases = {
        {.name = "field and support with datum", .field = 1, .support = 1, .datum = 1,
         .records = {rec("$ 2"), rec("FELD"), depth_line, amount_line, rec("$ 1"), level_line, rec("$ 2"), rec("STUETZE"),
                     support_line, rec("$ 1"), rec("")}},
        {.name = "field only, no datum", .field = 1, .support = 0, .datum = 0,
         .records = {rec("$ 2"), rec("FELD"), depth_line, amount_line, rec("$ 1"), rec("")}},
        {.name = "no field reduction: one line, also with a support reduction", .field = 0, .support = 1, .datum = 1,
         .records = {rec("$ 1"), rec("KEINE"), rec("$ 1"), rec("")}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start_writing();
        bemerg.KMABF = c.field;
        bemerg.KMABS = c.support;
        bemerg.ZMABF = z_field;
        bemerg.ZMABS = z_support;
        bemerg.MWAB = amount;
        grube.KHNN = c.datum;
        grube.HNN = head;
        Drmab();
        EXPECT_EQ(written(), c.records);
    }
}

} // namespace
} // namespace tovu::test
