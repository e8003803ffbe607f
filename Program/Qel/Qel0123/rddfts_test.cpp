// Defaults of a new input and the saved output options in "RUVAUS.DFT".
#include "Program/Qel/Qel0123/rddfts.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"

#include "platform/runtime/channel.h"

#include "platform/runtime/file_testing.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace qel {
namespace {

TEST(Rddfts, OneEmptySpanTwoHingedSupportsOneLineLoad) {
    test::reset_blocks();
    m04.above_h(1) = 3.5f; // the column above support 1 keeps what it had
    m03.area(1) = 7.0f;
    Rddfts();
    EXPECT_EQ(m03.n, 1);
    EXPECT_EQ(m03.length(1), 0.0f);
    EXPECT_EQ(m03.cs(1), 1);
    EXPECT_EQ(m03.type(1), 2);
    EXPECT_EQ(m03.edge_bot(15), 4.0f);
    EXPECT_EQ(m03.nq, 1);
    EXPECT_EQ(m03.used(1), 1);
    EXPECT_EQ(m03.used(2), 0);
    EXPECT_EQ(m03.used(17), 15);
    EXPECT_EQ(m04.ns, 2);
    EXPECT_EQ(m04.type(1), 0);
    EXPECT_EQ(m04.type(2), 0);
    EXPECT_EQ(m04.bearing(2), 1);
    EXPECT_EQ(m04.above_h(1), 3.5f);
    EXPECT_EQ(m04.above_d1(13), 99.9f);
    EXPECT_EQ(m05.count, 1);
    EXPECT_EQ(m05.kind(1), 0);
    EXPECT_EQ(m05.span(1), 1);
    EXPECT_EQ(m05.span(42), 11);
    EXPECT_EQ(m05.kind(42), 2);
    EXPECT_EQ(m05.a(42, 1), 99.999f);
    EXPECT_EQ(m05.g(42, 1), 9999.9f);
    EXPECT_EQ(m07.text_mode, 0);
    EXPECT_EQ(m07.graph_mode, 0);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(m07.text_sel(k), 4);
        EXPECT_EQ(m07.graph_sel(k), k == 11 ? 3 : 4);
    }
    const int calc[12] = {0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0};
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(m06.calc(k), calc[k - 1]) << "option " << k;
    EXPECT_EQ(m06.span_real(10), 10.0f);
    EXPECT_EQ(m06.span_int(10), 5);
    EXPECT_EQ(m06.state(10), 2);
    EXPECT_EQ(m02.emod, 30000.0f);
    EXPECT_EQ(m02.unit_weight, 25.0f);
    EXPECT_EQ(m02.dflt_marker, 1);
    EXPECT_EQ(m03.length(12), 99.999f);
    EXPECT_EQ(m03.inertia(16), 0.001f);
    EXPECT_EQ(m03.area(1), 7.0f) << "no default, not touched";
}

// A work folder of the framework, as the shell sets it up.
struct DftFile : msk::test::ShellTree {
    test::HookLog log;
    std::filesystem::path dir;
    void SetUp() override {
        ShellTree::SetUp();
        dir = work();
        test::reset_blocks();
        Rddfts();
    }
    void put(const std::string &text) { std::ofstream(dir / "RUVAUS.DFT") << text; }
};

TEST_F(DftFile, FlagOneTakesTheSavedOptions) {
    put(" 1\r\n 3 1\r\n 1 2 3 4 1 2 3 4 1 2 3 4\r\n 4 3 2 1 4 3 2 1 4 0 4 3\r\n");
    int mode = 1;
    Ruvaus(mode);
    EXPECT_TRUE(log.window().empty());
    EXPECT_EQ(m07.saved_flag, 1);
    EXPECT_EQ(m07.text_mode, 3);
    EXPECT_EQ(m07.graph_mode, 1);
    EXPECT_EQ(m07.text_sel(3), 3);
    EXPECT_EQ(m07.graph_sel(12), 3);
    EXPECT_EQ(m03.n, 1) << "nothing else changes";
}

TEST_F(DftFile, FlagZeroIgnoresTheRecords) {
    put(" 0\r\n 3 1\r\n 1 2 3 4 1 2 3 4 1 2 3 4\r\n 4 3 2 1 4 3 2 1 4 0 4 3\r\n");
    int mode = 1;
    Ruvaus(mode);
    EXPECT_EQ(m07.saved_flag, 0);
    EXPECT_EQ(m07.text_mode, 0);
    EXPECT_EQ(m07.text_sel(3), 4);
    EXPECT_EQ(m07.graph_sel(11), 3);
}

// Before the output mask was first left no options are saved: the defaults stay, the flag is 0,
// one note says so, and no empty file is made (it would read as a damaged one).
TEST_F(DftFile, MissingFileKeepsTheDefaultsAndCreatesNone) {
    m07.saved_flag = 1;
    int mode = 1;
    Ruvaus(mode);
    EXPECT_FALSE(std::filesystem::exists(dir / "RUVAUS.DFT"));
    EXPECT_FALSE(std::filesystem::exists(dir / "ruvaus.dft"));
    ASSERT_EQ(log.window().size(), 1u);
    EXPECT_EQ(log.window()[0], "RUVAUS.DFT nicht vorhanden: Ausgabeoptionen nach Voreinstellung");
    EXPECT_EQ(m07.saved_flag, 0);
    EXPECT_EQ(m07.text_mode, 0);
    EXPECT_EQ(m07.text_sel(1), 4);
    EXPECT_EQ(m07.graph_sel(11), 3);
}

// A fresh work folder as a project starts it: new inputs before the output mask first ended find
// no file (and leave none that a later one would read as cut); once the mask wrote its options
// with the defaults, the next new input reads them without a line.
TEST_F(DftFile, FreshFolderNeverReadsACutFile) {
    for (int input = 1; input <= 2; ++input) {
        log.clear_window();
        int mode = 1;
        Ruvaus(mode);
        ASSERT_EQ(log.window().size(), 1u) << "new input " << input;
        EXPECT_EQ(log.window()[0], "RUVAUS.DFT nicht vorhanden: Ausgabeoptionen nach Voreinstellung");
        EXPECT_FALSE(std::filesystem::exists(dir / "RUVAUS.DFT")) << "new input " << input;
    }
    int mode = 0;
    Ruvaus(mode);
    EXPECT_EQ(slurp(dir / "RUVAUS.DFT"),
              " 0\r\n 0 0\r\n 4 4 4 4 4 4 4 4 4 4 4 4\r\n 4 4 4 4 4 4 4 4 4 4 3 4\r\n");
    log.clear_window();
    mode = 1;
    Ruvaus(mode);
    EXPECT_EQ(log.window(), std::vector<std::string>{});
    EXPECT_EQ(m07.saved_flag, 0);
}

// An empty file (as an older run left it) still reads as cut in phase 1.
TEST_F(DftFile, EmptyFileReportsTheEndInPhaseOne) {
    put("");
    int mode = 1;
    Ruvaus(mode);
    ASSERT_EQ(log.window().size(), 2u);
    EXPECT_EQ(log.window()[0], " DATEIENDE VON RUVAUS.DFT VOR ENDE DES LESENS ERREICHT");
    EXPECT_EQ(log.window()[1], " LESE/SCHREIBFEHLER KREAD=  1 KWRITE=  0");
    EXPECT_EQ(m07.text_sel(1), 4);
}

TEST_F(DftFile, FileCutAfterTheModesReportsPhaseTwo) {
    put(" 1\r\n 2 2\r\n");
    int mode = 1;
    Ruvaus(mode);
    ASSERT_EQ(log.window().size(), 2u);
    EXPECT_EQ(log.window()[1], " LESE/SCHREIBFEHLER KREAD=  2 KWRITE=  0");
    EXPECT_EQ(m07.text_mode, 2) << "the items keep what was read";
}

TEST_F(DftFile, WrittenOptionsComeBackInANewInput) {
    m07.saved_flag = 1;
    m07.text_mode = 1;
    m07.graph_mode = 3;
    m07.text_sel(5) = 2;
    m07.graph_sel(11) = 4;
    int mode = 0;
    Ruvaus(mode);
    test::reset_blocks();
    Rddfts();
    mode = 1;
    Ruvaus(mode);
    EXPECT_TRUE(log.window().empty());
    EXPECT_EQ(m07.text_mode, 1);
    EXPECT_EQ(m07.graph_mode, 3);
    EXPECT_EQ(m07.text_sel(5), 2);
    EXPECT_EQ(m07.graph_sel(11), 4);
}

TEST_F(DftFile, WritingReplacesTheFileWhole) {
    // The existing file in another case and longer than the new one.
    put(" 0\r\n 2 2\r\n 3 3 3 3 3 3 3 3 3 3 3 3\r\n 3 3 3 3 3 3 3 3 3 3 3 3\r\n alter Rest\r\n");
    std::filesystem::rename(dir / "RUVAUS.DFT", dir / "ruvaus.dft");
    m07.saved_flag = 1;
    int mode = 0;
    Ruvaus(mode);
    EXPECT_TRUE(log.window().empty());
    const std::string bytes = slurp(dir / "ruvaus.dft");
    EXPECT_EQ(bytes.find("alter"), std::string::npos);
    EXPECT_EQ(bytes.substr(0, 4), " 1\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "RUVAUS.DFT"));
    EXPECT_FALSE(std::filesystem::exists(dir / "RUVAUS.NEU"));
}

// A full disk while the options are written: the message, and the old file stays.
TEST_F(DftFile, FailedWriteKeepsTheOldFile) {
    const std::string old = " 1\r\n 3 1\r\n 1 2 3 4 1 2 3 4 1 2 3 4\r\n 4 3 2 1 4 3 2 1 4 0 4 3\r\n";
    put(old);
    // No file may grow in the child, the run log neither: the window's line is read from the error
    // output, which goes into a pipe there.
    const int child = plat::testing::with_file_limit(8, [&] {
        int pipe_ends[2];
        if (::pipe(pipe_ends) != 0 || ::dup2(pipe_ends[1], 2) < 0)
            return 2;
        ::close(pipe_ends[1]);
        ::fcntl(pipe_ends[0], F_SETFL, O_NONBLOCK);
        int mode = 0;
        Ruvaus(mode);
        std::fflush(stderr);
        char got[512];
        const ssize_t n = ::read(pipe_ends[0], got, sizeof got);
        const std::string err(got, n > 0 ? std::size_t(n) : 0u);
        return err.find(" LESE/SCHREIBFEHLER KREAD=  0") == 0 && err.find('\n') == err.size() - 1 ? 0 : 1;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(slurp(dir / "RUVAUS.DFT"), old);
    EXPECT_FALSE(std::filesystem::exists(dir / "RUVAUS.NEU"));
}

} // namespace
} // namespace qel
