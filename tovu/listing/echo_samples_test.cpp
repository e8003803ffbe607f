// The input echo of the shipped sample positions with every table and drawing switched on: each
// table's heading reaches the print list, and the pictures of the wall plan, the soil section, the
// loads and the supports become pictures of the position.
#include "tovu/listing/ausdru.h"
#include "tovu/listing/echo.h"
#include "tovu/listing/listing_testing.h"
#include "tovu/listing/texts.h"

#include "incl/eindat.h"
#include "incl/gracom.h"
#include "tovu/program/input_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tovu::test {
namespace {

std::string source_file(const std::string &name) {
    const char *src = std::getenv("SUITE_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : ".") + "/data/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class EchoSamplesTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        reset_engine_blocks();
        texts(source_file("tovu.txt"));
        for (const char *f : {"spupro.dat", "spubez.dat"})
            spit(work() / f, source_file(f));
        kor::gracom.plot_unit = kListingUnit;
        kor::gracom.mode = 3;
        kor::gracom.settings(1) = 25;
        for (int k = 1; k <= 8; ++k)
            kor::gracom.colours(k) = 15 - k;
    }
};

TEST_F(EchoSamplesTest, EveryTableAndDrawingOfTheSamples) {
    for (const char *sample : {"tovu/spundwand_verankert.txt", "tovu/bohrpfahlwand_steife.txt",
                               "tovu/traegerbohlwand_berme.txt"}) {
        SCOPED_TRACE(sample);
        auto in = std::make_unique<TovuInput>();
        ASSERT_EQ(parse_tovu_input(source_file(sample), *in), "");
        reset_engine_blocks();
        eindat = in->image;
        eindat.stage = in->stages[1];
        // The section record gives moduli in MN/m² and the soldier profile's size in mm.
        if (eindat.EKW == 3)
            eindat.EWR(13) = 210000, eindat.EWR(15) = 300;
        if (eindat.EKW == 4)
            eindat.EWR(20) = 210000;
        for (int k = 1; k <= 7; ++k)
            eindat.EDRU(k) = eindat.EDRU(10 + k) = 1;
        eindat.EDRU(31) = eindat.EDRU(32) = 1;
        eindat.ELAALL = eindat.EALALL = 1;
        start_writing();
        Ausein(1);
        const std::vector<std::string> records = written();
        start_reading(records);
        Ausdru(1, kProgressMainListing);
        const std::vector<std::string> list = print_list();
        for (std::int16_t n : {1, 2, 3, 4, 5, 7}) {
            plat::Text<80> text;
            std::int32_t length = 0;
            kor::Holtxt(kHeadingTexts + n, text, length);
            const std::string heading(text.sub(1, static_cast<std::size_t>(length)));
            EXPECT_NE(
                std::find_if(list.begin(), list.end(),
                             [&](const std::string &l) { return l.find(heading) != std::string::npos; }),
                list.end())
                << "heading " << n;
        }
        const auto pictures = std::count_if(list.begin(), list.end(), [](const std::string &l) {
            return l.find("dat0007.") != std::string::npos;
        });
        EXPECT_GE(pictures, 3) << "soil section, loads and supports";
    }
}

} // namespace
} // namespace tovu::test
