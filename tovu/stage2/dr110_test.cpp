// The listing of the envelopes: the pressure envelopes at every point, the design forces only at the
// design points of the envelope and times the design factor, each value in its columns, the level
// column only with a datum; the diagrams alone when only they are asked for.
#include "tovu/stage2/envelope.h"
#include "tovu/stage2/stage2.h"

#include "incl/eindat.h"
#include "incl/extre.h"
#include "incl/grube.h"
#include "tovu/listing/listing_testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace tovu::test {
namespace {

using Records = std::vector<std::string>;

// VALUE as the fixed edit descriptor FW.2 writes a value that fits.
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

// The data rows of the tables: records whose columns 1 to 5 hold a depth, drawings left out.
Records data_rows(const Records &records) {
    Records rows;
    bool drawing = false;
    for (const std::string &r : records) {
        if (r.rfind("$GRAPH", 0) == 0)
            drawing = true;
        if (r.rfind("$PLOTE", 0) == 0)
            drawing = false;
        if (drawing || r.size() < 6 || r[0] == '$')
            continue;
        char *end = nullptr;
        const std::string head = r.substr(0, 5);
        std::strtod(head.c_str(), &end);
        if (end != head.c_str() && head.find_first_not_of(" ") != std::string::npos &&
            head.find_first_not_of(" 0123456789.-") == std::string::npos)
            rows.push_back(r);
    }
    return rows;
}

class Dr110Test : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        texts("1287 BEMESSUNGSSCHNITTGROESSEN\n1133 DRUCK\n1134 Tiefe\n1135 [m]\n1136 BIEGUNG\n1137 Tiefe\n"
              "1138 je Pfahl\n1139 je m\n1140 SCHUB\n1141 Tiefe\n1142 je Pfahl\n1143 je m\n");
        reset_stage2_blocks();
        eindat = {};
        grube = {};
        start_writing();
        kor::gracom.plot_unit = kListingUnit; // drawings are recorded into the listing
        kor::gracom.settings(1) = 20;         // text rows of a plot area
        kor::gracom.plot_switch = kor::kRecording;
    }
    void TearDown() override {
        reset_stage2_blocks();
        eindat = {};
        grube = {};
        ListingTest::TearDown();
    }
};

TEST_F(Dr110Test, TablesByColumnAndTheDiagramsAlone) {
    // Four envelope points; point 1 is a node, the moment envelopes have their extremes at points 2
    // (largest) and 3 (smallest), point 4 is neither and must not be listed.
    Extre &x = extre;
    x.NEX = 4;
    const float z[] = {0, 1, 2, 3}, mmax[] = {0, 3, 1, 0}, mmin[] = {0, 0, -2, 0};
    for (int i = 1; i <= 4; ++i) {
        x.ZEX(i) = z[i - 1];
        x.MMAX(i) = mmax[i - 1];
        x.MMIN(i) = mmin[i - 1];
        x.NMMAX(i) = -10.0f * i, x.QMMAX(i) = 1.5f * i;
        x.NMMIN(i) = -20.0f * i, x.QMMIN(i) = -2.5f * i;
        x.QMAX(i) = 4.0f * i, x.MQMAX(i) = 0.25f * i, x.NQMAX(i) = -30.0f * i;
        x.QMIN(i) = -5.0f * i, x.MQMIN(i) = -0.75f * i, x.NQMIN(i) = -40.0f * i;
    }
    x.KEX(1) = 1;
    Exdruck &p = exdruck;
    p.NEHD = 2;
    p.ZEHD(1) = 0.5f, p.EHDU(1) = 10.25f, p.EHDN(1) = 5.2f;
    p.ZEHD(2) = 1.5f, p.EHDU(2) = 20.5f, p.EHDN(2) = -3.0f;
    const float f = 2.0f, hnn = 100.0f;

    struct Case {
        const char *name;
        std::int32_t tables, diagrams;
        std::int16_t datum;
    };
    const Case cases[] = {
        {.name = "tables with the level column", .tables = 1, .diagrams = 0, .datum = 1},
        {.name = "tables without a datum", .tables = 1, .diagrams = 0, .datum = 0},
        {.name = "the diagrams alone", .tables = 0, .diagrams = 1, .datum = 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        eindat.EDRU(29) = c.tables;
        eindat.EDRU(39) = c.diagrams;
        grube.KHNN = c.datum;
        grube.HNN = hnn;
        grube.KW = 1;
        start_writing();
        Dr110(p.NEHD, f);
        const Records records = written();

        auto depth = [&](float d) {
            std::vector<std::pair<std::size_t, std::string>> v{{1, fixed(d, 5)}};
            if (c.datum == 1)
                v.push_back({7, fixed(hnn - d, 6)});
            return v;
        };
        auto row = [&](float d, std::initializer_list<std::pair<std::size_t, std::string>> values) {
            std::string r = line(values);
            for (const auto &[column, text] : depth(d))
                r.replace(column - 1, text.size(), text);
            return r;
        };
        Records want;
        if (c.tables == 1) {
            for (int q = 1; q <= 2; ++q)
                want.push_back(row(p.ZEHD(q), {{15, fixed(p.EHDU(q), 8)}, {34, fixed(p.EHDN(q), 8)}}));
            for (int q : {1, 2, 3})
                want.push_back(row(x.ZEX(q), {{14, fixed(x.MMAX(q) * f, 8)},
                                              {23, fixed(x.NMMAX(q) * f, 8)},
                                              {32, fixed(x.QMMAX(q) * f, 8)},
                                              {41, fixed(x.MMIN(q) * f, 8)},
                                              {50, fixed(x.NMMIN(q) * f, 8)},
                                              {59, fixed(x.QMMIN(q) * f, 8)}}));
            for (int q : {1, 2, 3})
                want.push_back(row(x.ZEX(q), {{14, fixed(x.QMAX(q) * f, 8)},
                                              {23, fixed(x.MQMAX(q) * f, 8)},
                                              {32, fixed(x.NQMAX(q) * f, 8)},
                                              {41, fixed(x.QMIN(q) * f, 8)},
                                              {50, fixed(x.MQMIN(q) * f, 8)},
                                              {59, fixed(x.NQMIN(q) * f, 8)}}));
        }
        EXPECT_EQ(data_rows(records), want);
        EXPECT_NE(std::find(records.begin(), records.end(), rec("BEMESSUNGSSCHNITTGROESSEN")), records.end());
        const bool drawn = std::find(records.begin(), records.end(), rec("$GRAPH")) != records.end();
        EXPECT_EQ(drawn, c.diagrams == 1);
        // the envelope itself stays unscaled
        EXPECT_FLOAT_EQ(x.MMAX(2), 3.0f);
    }
}

TEST_F(Dr110Test, SupportsOfTheWrongSignAreNamedUnderTheDesignForces) {
    // Anchor 1 in compression in stages 1 and 3, strut 2 in tension in stage 2 (the stages' support
    // forces as the envelope read them): one line per stage and support, under the design forces
    // even when no table is asked for; none without such a force.
    texts("1287 BEMESSUNGSSCHNITTGROESSEN\n1289 Bauphase\n1341 DRUCK IM ANKER\n1342 ZUG IN DER STEIFE\n");
    eindat.NAUS = 3;
    grube.IAL = 2;
    grube.KAL(1) = 0, grube.KAL(2) = 1;
    for (std::int32_t marks : {0, 1}) {
        SCOPED_TRACE(marks);
        extre.WSEX(1) = marks * 0b101;
        extre.WSEX(2) = marks * 0b010;
        start_writing();
        Dr110(0, 1.0f);
        Records warnings;
        for (const std::string &r : written())
            if (r.rfind("***", 0) == 0)
                warnings.push_back(r);
        const Records want = {rec("*** Bauphase   1, Nr.  1: DRUCK IM ANKER"),
                              rec("*** Bauphase   3, Nr.  1: DRUCK IM ANKER"),
                              rec("*** Bauphase   2, Nr.  2: ZUG IN DER STEIFE")};
        EXPECT_EQ(warnings, marks == 1 ? want : Records{});
    }
}

} // namespace
} // namespace tovu::test
