// The drawings of the listing recorded into the work file and replayed by the conversion into
// pictures of the position: the plan of a bored-pile wall and the force lines of a stage. With
// TOVU_LISTING_PICTURES set, the pictures are also copied into that folder to be looked at.
#include "tovu/listing/ausdru.h"
#include "tovu/listing/drawing.h"
#include "tovu/listing/lines.h"
#include "tovu/listing/listing_testing.h"
#include "tovu/listing/texts.h"

#include "incl/aushub.h"
#include "incl/eindat.h"
#include "incl/gracom.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "incl/wasser.h"
#include "korlib5w/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        eindat.ESCH(1)(1, s) = 3;
        eindat.ESCH(1)(2, s) = 96;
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

} // namespace
} // namespace tovu::test
