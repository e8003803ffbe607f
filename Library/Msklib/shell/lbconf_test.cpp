// Tests of the settings table: entries from their lines, reals, the replacement of numbers inside a
// line, and a short or damaged file said in a box.
#include "Library/Msklib/shell/lbconf.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "incl/bconf.h"
#include "platform/runtime/file_testing.h"

#include <cstring>
#include <sys/stat.h>

using namespace msk;

namespace {

std::string trim(const plat::Text<80> &t) {
    return std::string(t.view().substr(0, plat::len_trim(t.view())));
}

class BconfTest : public msk::test::ShellTree {
protected:
    std::vector<std::string> sample() {
        std::vector<std::string> l(35, "0 ");
        l[1] = "1 2.5 ";
        l[2] = "0 349 639 0 ";
        l[3] = "   0.729";
        l[4] = "12 34 56 78 25 80 ";
        l[17] = "1 2 3 4 5 ";
        l[29] = "1 2 3 4 5 6 7 8 9 10 ";
        l[34] = "kommentar";
        return l;
    }
    void write(const std::vector<std::string> &lines) {
        std::string s;
        for (const auto &l : lines)
            s += l + "\r\n";
        spit(work() / "bconf", s);
    }
};

} // namespace

TEST_F(BconfTest, EntriesFromTheirLines) {
    write(sample());
    int st = 0;
    Lbconf(st, 1, 10);
    std::int32_t v = 0;
    const int ints[][2] = {{6, 12},  {7, 34}, {8, 56}, {9, 78}, {10, 25}, {11, 80}, {2, 0},   {3, 349},
                           {4, 639}, {37, 1}, {41, 5}, {67, 1}, {73, 7},  {86, 8},  {88, 10}, {90, 0}};
    for (const auto &e : ints) {
        Gbconf(e[0], v);
        EXPECT_EQ(v, e[1]) << "entry " << e[0];
    }
    float f = 0;
    Gbconf(66, f);
    EXPECT_FLOAT_EQ(f, 0.729f);
    Gbconf(64, f);
    EXPECT_EQ(f, 1.0f);
    Gbconf(65, f);
    EXPECT_EQ(f, 2.5f);
    EXPECT_TRUE(boxes_->boxes.empty());
}

TEST_F(BconfTest, NumbersReplacedInsideTheLine) {
    write(sample());
    int st = 0;
    Lbconf(st, 1, 10);
    Ubconf(7, 1234);
    EXPECT_EQ(trim(bconf.line(5)), "12 1234 56 78 25 80");
    Ubconf(7, 5);
    EXPECT_EQ(trim(bconf.line(5)), "12 5 56 78 25 80");
    Ubconf(9, -3);
    EXPECT_EQ(trim(bconf.line(5)), "12 5 56 -3 25 80");
    Ubconf(40, 3);
    EXPECT_EQ(trim(bconf.line(18)), "1 2 3 4 5");
    Ubconf(101, 3); // ignored
    Sbconf(st, 1, 10);
    const std::string disk = slurp(work() / "bconf");
    EXPECT_NE(disk.find("\r\n12 5 56 -3 25 80\r\n"), std::string::npos);
    EXPECT_NE(disk.find("\r\nkommentar\r\n"), std::string::npos);
    EXPECT_NE(disk.find("\r\n   0.729\r\n"), std::string::npos);
    // the number at the very end of a full line is lost: no blank follows it
    char text[81];
    std::string full = std::string(76, ' ') + "1234";
    std::memcpy(text, full.data(), 80);
    std::int32_t v = 7;
    Idp13(v, 1, 80, std::string_view(text, 80));
    EXPECT_EQ(v, 0);
}

TEST_F(BconfTest, ShortOrDamagedFileIsSaid) {
    auto l = sample();
    l[4] = "12 x4 56 78 25 80 ";
    l.resize(20);
    write(l);
    int st = 0;
    Lbconf(st, 1, 10);
    ASSERT_EQ(boxes_->boxes.size(), 1u);
    EXPECT_NE(boxes_->boxes[0].text.find("20 von 35"), std::string::npos);
    std::int32_t v = 9;
    Gbconf(7, v);
    EXPECT_EQ(v, 0);
    Gbconf(8, v);
    EXPECT_EQ(v, 56);
}

TEST_F(BconfTest, WritingTheSameLinesLeavesTheFileAlone) {
    write(sample());
    int st = 0;
    Lbconf(st, 1, 10);
    const auto inode = [&] {
        struct stat s {};
        ::stat((work() / "bconf").c_str(), &s);
        return s.st_ino;
    };
    // the first write drops the blanks at the line ends: new bytes, a new file
    const auto before = inode();
    Sbconf(st, 1, 10);
    const std::string written = slurp(work() / "bconf");
    EXPECT_EQ(written.find(" \r\n"), std::string::npos);
    EXPECT_NE(inode(), before);
    // the same table again: the file stays the one it was
    const auto kept = inode();
    Sbconf(st, 1, 10);
    EXPECT_EQ(inode(), kept);
    EXPECT_EQ(slurp(work() / "bconf"), written);
    // a changed number still lands, and so do the same lines with other line ends
    Ubconf(7, 99);
    Sbconf(st, 1, 10);
    EXPECT_NE(slurp(work() / "bconf").find("\r\n12 99 56 78 25 80\r\n"), std::string::npos);
    std::string lf = slurp(work() / "bconf");
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;)
        lf.erase(at, 1);
    spit(work() / "bconf", lf);
    Sbconf(st, 1, 10);
    EXPECT_NE(slurp(work() / "bconf").find("80\r\n"), std::string::npos);
    EXPECT_TRUE(boxes_->boxes.empty());
}

TEST_F(BconfTest, ReadOncePerProgramWhileTheFileStaysTheSame) {
    write(sample());
    plat::testing::wait_until_settled(work() / "bconf");
    int st = 0;
    Lbconf(st, 1, 10);
    Sbconf(st, 1, 10); // drops the blanks at the line ends: written once
    plat::testing::wait_until_settled(work() / "bconf");
    Lbconf(st, 1, 10);
    Sbconf(st, 1, 10); // the bytes are taken once for the comparison
    const long before = plat::testing::read_calls();
    const long idle = plat::testing::read_calls() - before;
    const long start = plat::testing::read_calls();
    std::int32_t v = 0;
    for (int picture = 0; picture < 10; ++picture) {
        Ubconf(7, 99); // a change in memory only: the next load forgets it, as a fresh read would
        Lbconf(st, 1, 10);
        Gbconf(7, v);
        EXPECT_EQ(v, 34);
        Ubconf(6, 12);
        Sbconf(st, 1, 10);
        EXPECT_EQ(st, 0);
    }
    EXPECT_EQ(plat::testing::read_calls() - start, idle) << "the kept table is not read again";

    // a change that is stored lands in the file and is loaded again
    Ubconf(7, 98);
    Sbconf(st, 1, 10);
    EXPECT_NE(slurp(work() / "bconf").find("\r\n12 98 56 78 25 80\r\n"), std::string::npos);
    Ubconf(7, 1);
    Lbconf(st, 1, 10);
    Gbconf(7, v);
    EXPECT_EQ(v, 98);
    // and so does one made by another program
    std::vector<std::string> other = sample();
    other[4] = "12 77 56 78 25 80 ";
    write(other);
    Lbconf(st, 1, 10);
    Gbconf(7, v);
    EXPECT_EQ(v, 77);
    EXPECT_TRUE(boxes_->boxes.empty());
}
