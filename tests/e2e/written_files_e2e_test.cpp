// The files a beam's output program writes, as real processes in a project of the set-up tool: its
// result pictures come only from results of this run, and under a file-size limit (a full disk
// without needing one) every picture is either whole or the one it was, never cut.
#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "environment/setup/project_setup.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/file_testing.h"
#include "platform/runtime/guarded.h"
#include "tests/e2e/beam_input.h"
#include "tests/e2e/beam_project.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

using suite::testing::slurp;
using suite::testing::spit;

class WrittenFilesE2E : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.emplace("e2e_written");
        root_ = tree_->root();
        ASSERT_NO_FATAL_FAILURE(e2e::make_beam_project(root_));
        project_ = root_ / "c" / "VEMTRAX" / "W1" / "D1";
        whole_run();
    }
    // The beam with its second span of 6.00 m saved, calculated and listed with its pictures.
    void whole_run() {
        save_beam(6.0);
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
        ASSERT_EQ(run(std::string(RUVO4_DIR) + "/ruvo4"), 0) << run_log();
        ASSERT_EQ(ruvoa(), 0) << run_log();
        for (const char *p : kPictures)
            ASSERT_TRUE(whole_picture(slurp(picture(p)))) << p;
    }
    // Two girder spans of 5.00 m and span2 under a uniform load, no design, the short picture set:
    // system, loads and the two envelopes.
    void save_beam(double span2) {
        e2e::girder_beam({5.0, span2}, 10.0);
        qel::m07.text_mode = 1;
        qel::m07.graph_mode = 0;
        spit(project_ / "dat0001.001", e2e::beam_input_text());
    }
    void TearDown() override { tree_.reset(); }

    static constexpr const char *kPictures[] = {"101", "102", "107", "108"};

    fs::path work() const { return root_ / "c" / "VEMTRAX" / "P1W"; }
    fs::path picture(const std::string &number) const { return project_ / ("dat0001." + number); }
    int run(const std::string &exe) {
        return suite::testing::run_program(exe, env::config_file(root_), work());
    }
    // The output program on the position handed on again, as after the calculation.
    int ruvoa() {
        const int handed_on = run(std::string(PROBE_DIR) + "/probe1");
        return handed_on != 0 ? handed_on : run(std::string(RUVOA_DIR) + "/ruvoa");
    }
    std::string run_log() { return slurp(root_ / "run.log"); }
    std::string listing_text() { return plat::cp850_to_utf8(slurp(project_ / "dat0001.003")); }

    // The pictures as they stand now, by number.
    std::map<std::string, std::string> pictures() {
        std::map<std::string, std::string> now;
        for (const char *p : kPictures)
            if (fs::exists(picture(p)))
                now[p] = slurp(picture(p));
        return now;
    }

    // A picture as the writer leaves it: the header, and its last line ended.
    static bool whole_picture(const std::string &bytes) {
        return bytes.rfind("ANFANG METAFILE\r\n0 0\r\n", 0) == 0 && bytes.size() > 22 && bytes.back() == '\n';
    }

    // The temporary files of replacements left in the project folder.
    int temporaries() const {
        int n = 0;
        for (const auto &e : fs::directory_iterator(project_))
            n += e.path().extension() == ".neu";
        return n;
    }

    std::optional<suite::testing::TempTree> tree_;
    fs::path root_, project_;
};

// The calculation's run marker left beside the whole result file of the run before: as the
// calculation leaves it when it cannot save the results of a changed span (a file-size limit the
// result file exceeds), and planted. The listing says the calculation broke off, and the envelopes of
// the run before are neither drawn again nor left standing; system and loads are drawn from the input.
TEST_F(WrittenFilesE2E, NoResultPictureFromACalculationThatDidNotEnd) {
    struct Row {
        const char *name;
        std::function<void()> calculation;
    } rows[] = {
        {"results not saved",
         [&] {
             save_beam(6.5);
             ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
             const long limit = long(fs::file_size(work() / "MRVDAT.123")) - 512;
             plat::testing::with_file_limit(limit, [&] { return run(std::string(RUVO4_DIR) + "/ruvo4"); });
         }},
        {"marker planted", [&] { spit(work() / "RV4CHK", ""); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(fs::exists(work() / "RV4CHK"));
        ASSERT_TRUE(fs::exists(picture("107")) && fs::exists(picture("108")));
        row.calculation();
        ASSERT_TRUE(fs::exists(work() / "RV4CHK")) << run_log();
        ASSERT_EQ(ruvoa(), plat::kExitFault) << run_log(); // a listing that says the run stopped
        EXPECT_NE(listing_text().find(" BERECHNUNG WURDE ABGEBROCHEN !!!"), std::string::npos);
        EXPECT_FALSE(fs::exists(picture("107"))) << "moment envelope of the run before";
        EXPECT_FALSE(fs::exists(picture("108"))) << "shear envelope of the run before";
        for (const char *p : {"101", "102"})
            EXPECT_TRUE(whole_picture(slurp(picture(p)))) << p;
        // the next row starts from a whole run again
        fs::remove(work() / "RV4CHK");
        whole_run();
    }
}

// The output program under a file-size limit that the larger pictures exceed (SIGXFSZ ignored, so
// each write past it fails as on a full disk): an earlier picture stays as it was, a picture that was
// not there before is whole or absent, never cut, and nothing is left beside them.
TEST_F(WrittenFilesE2E, PictureWholeOrTheEarlierOneUnderAFileSizeLimit) {
    const std::map<std::string, std::string> whole = pictures();
    constexpr long kLimit = 6000;
    ASSERT_LT(whole.at("101").size(), std::size_t(kLimit)) << "one picture fits";
    ASSERT_GT(whole.at("107").size(), std::size_t(kLimit)) << "one does not";
    for (const bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "earlier pictures" : "no pictures before");
        if (!earlier)
            for (const char *p : kPictures)
                fs::remove(picture(p));
        plat::testing::with_file_limit(kLimit, [&] { return ruvoa(); });
        for (const char *p : kPictures) {
            SCOPED_TRACE(p);
            const bool fits = whole.at(p).size() <= std::size_t(kLimit);
            if (earlier || fits) {
                EXPECT_TRUE(slurp(picture(p)) == whole.at(p)) << slurp(picture(p)).size() << " bytes";
            } else {
                EXPECT_FALSE(fs::exists(picture(p))) << slurp(picture(p)).size() << " bytes";
            }
        }
        EXPECT_EQ(temporaries(), 0);
    }
}

} // namespace
