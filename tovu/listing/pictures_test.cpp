// The drawings of the listing recorded into the work file and replayed by the conversion into
// pictures of the position: the plan of a bored-pile wall and the force lines of a stage. With
// TOVU_LISTING_PICTURES set, the pictures are also copied into that folder to be looked at.
#include "tovu/listing/ausdru.h"
#include "tovu/listing/drawing.h"
#include "tovu/listing/lines.h"
#include "tovu/listing/listing_testing.h"
#include "tovu/listing/stage_print.h"
#include "tovu/listing/texts.h"

#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/const.h"
#include "incl/eindat.h"
#include "incl/gracom.h"
#include "incl/grube.h"
#include "incl/nachwe.h"
#include "incl/rech1.h"
#include "incl/tiefan.h"
#include "incl/wasser.h"
#include "korlib5w/graphics.h"
#include "platform/runtime/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace tovu::test {
namespace {

class PicturesTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        reset_engine_blocks();
        kor::gracom.plot_unit = kListingUnit;
        kor::gracom.mode = 3;
        kor::gracom.settings(1) = 25;
        const int colours[] = {15, 14, 15, 14, 10, 13, 13, 9};
        for (int k = 1; k <= 8; ++k)
            kor::gracom.colours(k) = colours[k - 1];
        texts("221 Grundriss Bohrpfahlwand\n674 m\n675 Massstab\n814 [m]\n1105 Druck\n1107 Biegelinie\n"
              "1108 Moment\n1109 Querkraft\n1110 Normalkraft\n");
    }
    // The soil section of the input echo, recorded: its drawing records.
    std::vector<std::string> soil_section();
    void keep_files() {
        const char *dir = std::getenv("TOVU_LISTING_PICTURES");
        if (!dir)
            return;
        for (const auto &e : std::filesystem::directory_iterator(project()))
            if (e.path().filename().string().starts_with("dat0007."))
                std::filesystem::copy_file(e.path(), std::filesystem::path(dir) / e.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
    }
};

// Records one drawing the way the tables bracket it.
template <typename Draw> void drawing(Draw draw) {
    Zzeil(25, 0);
    kor::Grawin(kor::gracom.settings(1), 1);
    draw();
    kor::Graclo(0);
    Drlzei();
}

std::vector<std::string> PicturesTest::soil_section() {
    texts("700 Bodenschnitt\n674 m\n675 Massstab\n");
    start_writing();
    kor::gracom.plot_switch = kor::kRecording;
    drawing([] { Pschia(2, 1); });
    kor::gracom.plot_switch = 0;
    return written();
}

TEST_F(PicturesTest, PilePlanAndForceLinesBecomePicturesOfThePosition) {
    eindat.EKW = 2;
    eindat.EWR(8) = 0.45f, eindat.EWR(9) = 0.8f, eindat.EWR(10) = 1.6f;
    // a cantilever of 6 m under a triangular pressure q(z) = 10 z: V = 5 z², M = -5 z³ / 3
    grube.KW = 0;
    rech.NERG = 25;
    for (int j = 1; j <= 25; ++j) {
        const float z = 0.25f * static_cast<float>(j - 1);
        rech.ZERG(j) = z;
        rech.HDRUCU(j) = 10 * z;
        rech.RQU(j) = 5 * z * z;
        rech.RMO(j) = -5 * z * z * z / 3;
        rech.RWW(j) = 0.1f * z * z;
        rech.RNO(j) = -2 * z;
    }
    start_writing();
    kor::gracom.plot_switch = kor::kRecording;
    drawing([] { Pbohra(); });
    drawing([] { Pschni(); });
    kor::gracom.plot_switch = 0;
    const std::vector<std::string> records = written();
    // the force lines: three plots of two diagrams
    EXPECT_EQ(std::count(records.begin(), records.end(), rec("$GRAPH")), 4);

    start_reading(records);
    Ausdru(1, kProgressMainListing);
    const std::vector<std::string> list = print_list();
    for (const char *name : {"dat0007.101", "dat0007.102", "dat0007.103", "dat0007.104"}) {
        EXPECT_NE(std::find(list.begin(), list.end(), ctl(25, 0, name)), list.end()) << name;
        EXPECT_TRUE(std::filesystem::exists(project() / name)) << name;
    }
    keep_files();
}

TEST_F(PicturesTest, SectionOfAStageWithItsSupportWaterAndLayers) {
    // a wall with one anchor at 1.5 m, two layers behind and in front, water at 3 m behind and
    // 4.5 m in front, excavated to 4 m with the toe at 7.5 m
    eindat.EHOK = 0;
    for (int s = 1; s <= 2; ++s) {
        eindat.ENSCH(s) = 2;
        eindat.ESNAM(1, s) = "Sand, mitteldicht";
        eindat.ESNAM(2, s) = "Kies";
        eindat.ESCH(esch::thickness)(1, s) = 3;
        eindat.ESCH(esch::thickness)(2, s) = 96;
    }
    eindat.ENAL = 1, eindat.EALALL = 1, eindat.EALK(1) = 1, eindat.EALZ(1) = 1.5f, eindat.EALS(1) = 20;
    eindat.EALV(1) = 8, eindat.EALN(1) = 30, eindat.EALD(1) = 3;
    eindat.stage.R75(1) = 2;
    aushub.ZAUS(2) = 4, aushub.ZF = 7.5f, aushub.IANZA = 1, aushub.INDAH(1) = 1;
    wasser.ZW(1) = 3, wasser.ZW(2) = 4.5f;
    texts("438 Schnitt Bauphase\n700 Bodenschnitt\n674 m\n675 Massstab\n");
    start_writing();
    kor::gracom.plot_switch = kor::kRecording;
    drawing([] { Pschaa(); });
    drawing([] { Pschia(2, 1); });
    kor::gracom.plot_switch = 0;
    const std::vector<std::string> records = written();
    start_reading(records);
    Ausdru(1, kProgressMainListing);
    print_list();
    EXPECT_TRUE(std::filesystem::exists(project() / "dat0007.102"));
    keep_files();
}

// One point of a recorded line primitive ("$MOVE ", "$PLOT ", "$PLSS "): its kind and coordinates,
// and for a dashed line its style.
struct Stroke {
    std::string kind;
    float x, y;
    int style;
};
std::vector<Stroke> line_records(const std::vector<std::string> &records) {
    std::vector<Stroke> out;
    for (const std::string &r : records) {
        const std::string kind = r.substr(0, 6);
        if (kind != "$MOVE " && kind != "$PLOT " && kind != "$PLSS ")
            continue;
        out.push_back({kind, std::stof(r.substr(6, 15)), std::stof(r.substr(21, 15)),
                       kind == "$PLSS " ? std::stoi(r.substr(36, 6)) : 0});
    }
    return out;
}

// The section of a stage whose toe the calculation found: the wall ends at that toe (7.38 m
// below its head, in world units), and the anchor leaves the wall at its depth along its 20 degree
// inclination for its minimum length of 8 m, or for a drawing length when none is given.
TEST_F(PicturesTest, StageSectionDrawsTheComputedToeAndTheInclinedAnchor) {
    for (int s = 1; s <= 2; ++s) {
        eindat.ENSCH(s) = 1;
        eindat.ESNAM(1, s) = "Sand, mitteldicht";
        eindat.ESCH(esch::thickness)(1, s) = 99;
    }
    eindat.EHOK = 0;
    eindat.ENAL = 1, eindat.EALALL = 1, eindat.EALK(1) = 1, eindat.EALZ(1) = 1.5f, eindat.EALS(1) = 20;
    eindat.stage.R75(1) = 1; // the toe is searched
    aushub.ZAUS(2) = 6, aushub.ZF = 7.38f, aushub.IANZA = 1, aushub.INDAH(1) = 1;
    wasser.ZW(1) = wasser.ZW(2) = 99;
    texts("438 Schnitt Bauphase\n674 m\n675 Massstab\n");
    const double angle = 20 * 3.14159265358979 / 180;
    for (const float minimum : {8.0f, 0.0f}) {
        SCOPED_TRACE(minimum);
        eindat.EALV(1) = minimum;
        start_writing();
        kor::gracom.plot_switch = kor::kRecording;
        drawing([] { Pschaa(); });
        kor::gracom.plot_switch = 0;
        const std::vector<Stroke> lines = line_records(written());
        // the wall face: a move to x = 0 and a line down along it
        float top = 0, bottom = 0;
        bool face = false;
        for (std::size_t k = 1; k < lines.size() && !face; ++k)
            if (lines[k - 1].kind == "$MOVE " && lines[k - 1].x == 0 && lines[k].kind == "$PLOT " &&
                lines[k].x == 0 && lines[k].y < lines[k - 1].y) {
                top = lines[k - 1].y, bottom = lines[k].y;
                face = true;
            }
        ASSERT_TRUE(face);
        EXPECT_NEAR(top - bottom, 7.38, 1e-3) << "wall from its head to the computed toe";
        // the anchor: from the wall at the anchor's depth (1.5 m below the head) down into the soil
        bool anchor = false;
        for (std::size_t k = 1; k < lines.size() && !anchor; ++k) {
            const Stroke &a = lines[k - 1], &b = lines[k];
            if (a.kind != "$MOVE " || b.kind != "$PLOT " || std::fabs(a.y - (top - 1.5f)) > 1e-3 ||
                b.x <= a.x)
                continue;
            anchor = true;
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            EXPECT_NEAR((a.y - b.y) / (b.x - a.x), std::tan(angle), 1e-3) << "its inclination";
            if (minimum > 0) {
                EXPECT_NEAR(length, minimum, 1e-3);
            } else {
                EXPECT_GT(length, 1.0) << "a visible anchor, not a tick";
            }
        }
        EXPECT_TRUE(anchor);
    }
}

// The soil section names each layer by its whole name.
TEST_F(PicturesTest, SoilSectionNamesTheLayersWhole) {
    for (int s = 1; s <= 2; ++s) {
        eindat.ENSCH(s) = 1;
        eindat.ESNAM(1, s) = "Sand, mitteldicht";
        eindat.ESCH(esch::thickness)(1, s) = 99;
    }
    aushub.ZAUS(2) = 6;
    const std::vector<std::string> records = soil_section();
    EXPECT_EQ(std::count(records.begin(), records.end(), rec("Sand, mitteldicht")), 2);

    // a name of 25 characters behind the wall still ends inside the frame
    const std::string longest = "Schluff, tonig, weich (UL)";
    eindat.ESNAM(1, 1) = longest.substr(0, 25);
    start_writing();
    kor::gracom.plot_switch = kor::kRecording;
    float right = 0, cell = 0, x = 0;
    drawing([&] {
        Pschia(2, 1);
        right = kor::gracom.wx2;
        cell = kor::Grafix(8) - kor::Grafix(0);
    });
    kor::gracom.plot_switch = 0;
    const std::vector<std::string> again = written();
    const auto at = std::find(again.begin(), again.end(), rec(longest.substr(0, 25)));
    ASSERT_NE(at, again.end());
    ASSERT_EQ((at - 1)->substr(0, 6), "$TEXT ");
    x = std::stof((at - 1)->substr(6, 10));
    EXPECT_LE(x + 25 * cell, right) << *(at - 1);
}

// The depth drawing of the slip-surface check in a stage with a berm: the check's print fills the
// anchors of the drawing (force along the anchor times its factor, the length found, the safety
// only for a positive force; nothing for a strut); the anchor's bond length is a rectangle 2u wide
// from the end of its free part, 9u long along the anchor, its long sides dashed; the berm has its
// crest distance, foot distance and height dimensioned.
TEST_F(PicturesTest, DepthDrawingShowsTheAnchorsBondLengthAndTheBerm) {
    for (int s = 1; s <= 2; ++s) {
        eindat.ENSCH(s) = 1;
        eindat.ESNAM(1, s) = "Sand";
        eindat.ESCH(esch::thickness)(1, s) = 99;
    }
    const float angle = 20 * 3.14159265f / 180;
    eindat.ENAL = 2, eindat.EALALL = 1;
    eindat.EALK(1) = 1, eindat.EALZ(1) = 1.5f, eindat.EALS(1) = 20, eindat.EALV(1) = 8, eindat.EALD(1) = 3;
    eindat.EALK(2) = 2, eindat.EALZ(2) = 3;
    grube.IAL = 2, grube.KAL(1) = 0, grube.KAL(2) = 1, grube.WAL(1) = angle, grube.FAL(1) = 1.2f;
    aushub.IANZA = 2, aushub.INDAH(1) = 1, aushub.INDAH(2) = 2;
    aushub.ZAUS(2) = 4, aushub.ZF = 7.5f;
    rech.ZQ0 = 6.5f, rech.PAN(2) = 50;
    nachwe.alg(1) = 9.5f, nachwe.sitg(1) = 1.8f;
    eindat.stage.R75(1) = 1;
    eindat.stage.R75(2) = 1, berme.DH(2) = 1.25f, berme.X1(2) = 2, berme.X2(2) = 5;
    wasser.ZW(1) = wasser.ZW(2) = 99;
    texts("1132 Gleitfuge\n674 m\n675 Massstab\n");

    struct Case {
        float force;
        bool safe;
    };
    for (const Case c : {Case{.force = 80, .safe = true}, Case{.force = 0, .safe = false}}) {
        rech.PAN(1) = c.force;
        Dr80(0);
        EXPECT_NEAR(tiefan.force(1), c.force * 1.2f / std::cos(angle), 1e-3);
        EXPECT_FLOAT_EQ(tiefan.length(1), 9.5f);
        EXPECT_FLOAT_EQ(tiefan.safety(1), c.safe ? 1.8f : konst.RNULL);
        EXPECT_FLOAT_EQ(tiefan.length(2), konst.RNULL) << "a strut is no anchor of the check";
    }

    rech.PAN(1) = 80;
    Dr80(0);
    start_writing();
    kor::gracom.plot_switch = kor::kRecording;
    drawing([] { Ptiefe(); });
    kor::gracom.plot_switch = 0;
    const std::vector<std::string> records = written();

    // the two dashed sides of the bond length and what lies between them
    const std::vector<Stroke> lines = line_records(records);
    std::size_t first = lines.size();
    for (std::size_t k = 1; k < lines.size() && first == lines.size(); ++k)
        if (lines[k].kind == "$PLSS " && lines[k].style == 1)
            first = k;
    ASSERT_LT(first + 3, lines.size());
    const Stroke &p1 = lines[first - 1], &p2 = lines[first], &p3 = lines[first + 1], &p4 = lines[first + 2];
    EXPECT_EQ(p1.kind, "$MOVE ");
    EXPECT_EQ(p3.kind, "$PLOT ");
    EXPECT_EQ(p4.kind, "$PLSS ");
    const float u = std::hypot(p3.x - p2.x, p3.y - p2.y) / 2;
    ASSERT_GT(u, 0);
    const float dx = std::cos(angle), dy = -std::sin(angle);
    EXPECT_NEAR(std::hypot(p2.x - p1.x, p2.y - p1.y), 9 * u, 1e-3 * u) << "9u along the anchor";
    EXPECT_NEAR((p2.x - p1.x) * dy - (p2.y - p1.y) * dx, 0, 1e-3 * u) << "parallel to the anchor";
    const float head = Ppykor(berme.ZSPEG, eindat.EALZ(1), -eindat.EHOK);
    EXPECT_NEAR(p1.x * dx + (p1.y - head) * dy, eindat.EALD(1), 1e-3) << "from the end of the free part";
    EXPECT_NEAR(std::hypot(p4.x - p1.x, p4.y - p1.y), 2 * u, 1e-3 * u) << "2u wide";

    // the berm's crest distance, foot distance and height
    for (const char *text : {"2.00", "5.00", "1.25"})
        EXPECT_NE(std::find(records.begin(), records.end(), rec(text)), records.end()) << text;

    start_reading(records);
    Ausdru(1, kProgressMainListing);
    print_list();
    EXPECT_TRUE(std::filesystem::exists(project() / "dat0007.101"));
    keep_files();
}

// The soil section under ground rising 2 m behind the wall: the boundary between the two layers in
// front of the wall lies 8 m below the wall head, where it was typed and where the calculation takes
// it (the depth of a drawing is its y below that of the wall head, one to one).
TEST_F(PicturesTest, SoilSectionDrawsTheFrontLayersFromTheWallHead) {
    eindat.EKEP(10) = 1;
    eindat.EREP(3) = 0, eindat.EREP(4) = 5.495f, eindat.EREP(5) = 2;
    berme.ZSPEG = -2;
    eindat.ENSCH(1) = 1;
    eindat.ESNAM(1, 1) = "Sand";
    eindat.ESCH(esch::thickness)(1, 1) = 101;
    eindat.ENSCH(2) = 2;
    eindat.ESNAM(1, 2) = "Sand";
    eindat.ESNAM(2, 2) = "Kies";
    eindat.ESCH(esch::thickness)(1, 2) = 8, eindat.ESCH(esch::thickness)(2, 2) = 91;
    aushub.ZAUS(2) = 6;
    // the first point of the wall is its head; a boundary in front starts at x = -0.125
    const std::vector<Stroke> strokes = line_records(soil_section());
    auto y_of_move = [&](float x) -> double {
        for (const Stroke &p : strokes)
            if (p.kind == "$MOVE " && std::fabs(p.x - x) < 1e-6f)
                return p.y;
        return NAN;
    };
    EXPECT_NEAR(y_of_move(0) - y_of_move(-0.125f), 8.0, 1e-4);
}

// The section of a stage 6 m deep: the layers in front of the wall count from the wall head as the
// calculation takes them, so a boundary typed at 8 m is drawn 8 m below the head, with or without
// ground rising 2 m behind the wall; a boundary the excavation has dug away (at 4 m) is not drawn.
// The first layer's dimension runs from the excavation level to its boundary: 8 - 6 = 2 m.
TEST_F(PicturesTest, StageSectionDrawsTheFrontLayersWhereTheCalculationTakesThem) {
    eindat.EHOK = 0;
    eindat.ENSCH(1) = 1;
    eindat.ESNAM(1, 1) = "Sand";
    eindat.ESCH(esch::thickness)(1, 1) = 101;
    eindat.ENSCH(2) = 3;
    eindat.ESNAM(1, 2) = "Auffuellung";
    eindat.ESNAM(2, 2) = "Sand";
    eindat.ESNAM(3, 2) = "Kies";
    eindat.ESCH(esch::thickness)(1, 2) = 4, eindat.ESCH(esch::thickness)(2, 2) = 4,
                                    eindat.ESCH(esch::thickness)(3, 2) = 91;
    eindat.stage.R75(1) = 2;
    aushub.ZAUS(2) = 6, aushub.ZF = 12;
    wasser.ZW(1) = wasser.ZW(2) = 99;
    texts("438 Schnitt Bauphase\n674 m\n675 Massstab\n");
    for (const float rise : {0.0f, 2.0f}) {
        SCOPED_TRACE(rise);
        eindat.EKEP(10) = rise > 0 ? 1 : 0;
        eindat.EREP(3) = 0, eindat.EREP(4) = rise > 0 ? 5.495f : 0, eindat.EREP(5) = rise;
        berme.ZSPEG = -rise;
        start_writing();
        kor::gracom.plot_switch = kor::kRecording;
        drawing([] { Pschaa(); });
        kor::gracom.plot_switch = 0;
        const std::vector<std::string> records = written();
        const std::vector<Stroke> lines = line_records(records);
        // the wall head: its first line, from the back face to the front face; a boundary in front:
        // from the wall's back face away from the wall
        ASSERT_GE(lines.size(), 2u);
        const float head = lines[1].y;
        std::vector<double> boundaries;
        for (std::size_t k = 1; k < lines.size(); ++k)
            if (lines[k - 1].kind == "$MOVE " && lines[k - 1].x == -0.125f && lines[k].kind == "$PLOT " &&
                lines[k].x < -1 && lines[k].y == lines[k - 1].y)
                boundaries.push_back(head - lines[k].y);
        ASSERT_EQ(boundaries.size(), 1u);
        EXPECT_NEAR(boundaries[0], 8.0, 1e-4);
        auto text = [&](std::string_view t) {
            return std::any_of(records.begin(), records.end(),
                               [&](const std::string &r) { return plat::trim(r) == t; });
        };
        EXPECT_TRUE(text("2.00")) << "the first layer's dimension below the excavation level";
        EXPECT_FALSE(text("Auffuellung")) << "the layer dug away";
    }
}

} // namespace
} // namespace tovu::test
