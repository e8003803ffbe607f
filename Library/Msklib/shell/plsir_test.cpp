// Tests of the hand-over files: the fields of "stapcom", "arbi" written and read back with the
// position lock, a position locked by another user, and a damaged "LPOSN" replaced.
#include "Library/Msklib/shell/plsir.h"

#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/handfeld.h"
#include "Library/Msklib/shell/lstapcom.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/testing/shell_testing.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "platform/runtime/file_testing.h"
#include "platform/runtime/program_end.h"

#include <cstdlib>

namespace fs = std::filesystem;
using namespace msk;

namespace {

// Each test gets its own tree with a project that Pllir can accept. The user name comes from
// VEMTRAX_USER, so a test can play a second user by changing that variable between two calls.
class HandOverTest : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        // Values left by an earlier test must go: verlfl equal to 1 makes Pllir check the folder
        // and take the lock, and makes Plsir release it. Tests that want this set it themselves.
        commal = {};
        ::setenv("VEMTRAX_USER", "anna", 1);
        // Pllir takes a folder as a project only when its PLANN opens, and it opens it with a
        // record length of 400; these blanks give it one record.
        spit(project() / "PLANN", std::string(400, ' '));
    }
    void TearDown() override {
        ::unsetenv("VEMTRAX_USER");
        ShellTree::TearDown();
    }
    // Splits a file at CR LF pairs only. A lone CR or LF stays inside its line, and text after the
    // last pair is dropped, so the size returned is the number of properly ended records.
    std::vector<std::string> lines(const fs::path &p) {
        std::vector<std::string> out;
        std::string all = slurp(p), cur;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n') {
                out.push_back(cur);
                cur.clear();
                ++i;
            } else {
                cur.push_back(all[i]);
            }
        }
        return out;
    }
};

} // namespace

TEST(HandOverFields, IntegersAndReals) {
    struct IntRow {
        long long v;
        const char *field;
    };
    // The field is 14 characters wide. Numbers of up to five characters stand at its left edge,
    // while 123456 ends in column 10 with four blanks after it.
    const IntRow ints[] = {{7, "7             "},      {12, "12            "}, {99999, "99999         "},
                           {123456, "    123456    "}, {0, "0             "},  {-3, "-3            "}};
    for (const IntRow &r : ints) {
        EXPECT_EQ(narrow_int_field(r.v), r.field);
        long long back = -1;
        // Ten characters suffice for both layouts, because the six-digit number ends exactly at
        // the tenth.
        EXPECT_TRUE(read_int_field(std::string(r.field).substr(0, 10), back));
        EXPECT_EQ(back, r.v);
    }
    long long v;
    EXPECT_FALSE(read_int_field("12a", v));
    struct RealRow {
        double v;
        int w, d;
        const char *field;
    };
    // The rows pin the edge cases. Ties round away from zero (12.25 to 12.3), a negative value
    // rounded to zero loses its sign, and a number too wide gives stars. That is judged after
    // rounding: 999.9996 becomes 1000.000, eight characters for seven places. In a tight field the
    // zero before the point is dropped.
    const RealRow reals[] = {{12.25, 6, 1, "  12.3"},     {0.0625, 7, 3, "  0.063"},
                             {-0.0625, 7, 3, " -0.063"},  {1.5f, 10, 3, "     1.500"},
                             {-0.0004, 7, 3, "  0.000"},  {12345.0, 7, 3, "*******"},
                             {999.9996, 7, 3, "*******"}, {0.5, 4, 3, ".500"}};
    for (const RealRow &r : reals)
        EXPECT_EQ(real_field(r.v, r.w, r.d), r.field) << r.v;
    double d = 0;
    EXPECT_TRUE(read_real_field("  1.250", 3, d));
    EXPECT_EQ(d, 1.25);
    // Without a decimal point the last three digits count as decimals, so 1250 reads as 1.250.
    EXPECT_TRUE(read_real_field("1250", 3, d));
    EXPECT_EQ(d, 1.25);
}

TEST_F(HandOverTest, StapcomRoundTrip) {
    spit(root_ / "c" / "VEMTRAX" / "P1W" / "STAPCOM", "");
    StapcomRecord out;
    for (int i = 1; i <= 20; ++i)
        out.values(i) = i * 3;
    // The loop gave value 7 the number 21 and value 8 the number 24. Here 7 becomes 12, and value
    // 8 is expected as 0 both in the file and after reading, while value 20 keeps its 60.
    out.values(7) = 12;
    out.action = 5;
    out.posnr = 123456;
    out.real1 = 1.25f;
    out.pname = "Pos 7";
    out.program = "RUVO1.EXE";
    out.text1 = "Decke über EG";
    out.more(4) = 9;
    Sstapcom(out, 1);
    const auto l = lines(work() / "STAPCOM");
    ASSERT_EQ(l.size(), 43u);
    EXPECT_EQ(l[7], "12            ");
    EXPECT_EQ(l[8], "0             ");
    EXPECT_EQ(l[24], "    123456    ");
    EXPECT_EQ(l[30], "  1.250       ");
    EXPECT_EQ(l[33], "Pos 7           ");
    EXPECT_EQ(l[37], std::string(80, ' '));

    int st = 0;
    Openan(1, st, 7, "STAPCOM", 2, 1, 2, 0, 1, 10);
    StapcomRecord in;
    EXPECT_EQ(Lstapcom(in, 1), 0);
    // Lstapcom closes the channel its caller opened, so the test has no Closan of its own here.
    EXPECT_FALSE(plat::channels().is_open(1));
    EXPECT_EQ(in.values(7), 12);
    EXPECT_EQ(in.values(8), 0);
    EXPECT_EQ(in.values(20), 60);
    EXPECT_EQ(in.action, 5);
    EXPECT_EQ(in.posnr, 123456);
    EXPECT_EQ(in.real1, 1.25f);
    EXPECT_EQ(in.program, "RUVO1.EXE");
    EXPECT_EQ(in.more(4), 9);
    EXPECT_TRUE(boxes_->boxes.empty());

    // a damaged record is said, and reads as 0
    auto bad = l;
    // Index 3 is the fourth record, the one that carries value 3, since the values begin at index
    // 1.
    bad[3] = "x3";
    std::string text;
    // Only 20 of the 43 records are written back, so the file is cut short as well; still just one
    // message is expected.
    for (std::size_t i = 0; i < 20; ++i)
        text += bad[i] + "\r\n";
    spit(work() / "STAPCOM", text);
    Openan(1, st, 7, "stapcom", 2, 1, 2, 0, 1, 10);
    EXPECT_EQ(Lstapcom(in, 1), 4);
    EXPECT_EQ(in.values(3), 0);
    EXPECT_EQ(boxes_->boxes.size(), 1u);
}

TEST_F(HandOverTest, ArbiWrittenAndReadWithTheLock) {
    ArbiRecord out;
    out.kinds = "10100000000000000000";
    for (int i = 1; i <= 15; ++i) {
        out.pint(i) = static_cast<std::int16_t>(i);
        out.preal(i) = 0.5f * static_cast<float>(i);
    }
    out.posnr = 7;
    out.text1 = "Unterzug";
    out.pname = "POS 7";
    out.datnam = "dat0007.001";
    out.prgid = "Q.065";
    out.stem = "dat0007.";
    out.last = "ENDE";
    Plsir(3, out, 2);
    const auto l = lines(work() / "arbi");
    ASSERT_EQ(l.size(), 20u);
    // The numbers stand in fields of five characters and the reals in fields of ten with three
    // decimals, without separators, so a reader finds them by position alone.
    EXPECT_EQ(l[1].substr(0, 10), "    1    2");
    EXPECT_EQ(l[2].substr(0, 20), "     0.500     1.000");
    EXPECT_EQ(l[3], "    7");
    EXPECT_EQ(l[5], "Unterzug" + std::string(42, ' '));
    EXPECT_EQ(l[17], "D:\\VEMTRAX\\W12\\D1\\");

    commal.verlfl = 1; // a program that read its version takes the lock
    // Emptied so that the check further down proves that Pllir put the folder there from record
    // 18.
    allgpf.pfad(2) = "";
    ArbiRecord in;
    in.last = "ALT";
    Pllir(3, in);
    EXPECT_EQ(in.posnr, 7);
    EXPECT_EQ(in.pint(12), 12);
    // Written as 13 but read as 4: Pllir sets this number itself and ignores the field in the
    // file.
    EXPECT_EQ(in.pint(13), 4);
    EXPECT_EQ(in.pint(15), 15);
    EXPECT_EQ(in.text1.view(), "Unterzug" + std::string(42, ' '));
    EXPECT_EQ(in.datnam, "dat0007.001");
    EXPECT_EQ(in.last, "ENDE");
    EXPECT_EQ(allgpf.pfad(2), "D:\\VEMTRAX\\W12\\D1\\");
    EXPECT_EQ(allgpf.lpfad(2), 18);
    EXPECT_TRUE(fs::exists(project() / ".locks" / "pos0007.lck"));
    Pllir(3, in); // the own lock does not stop a second reading
    // With verlfl now 1 the same call that wrote the file before also releases the lock, once the
    // new arbi is safely closed.
    Plsir(3, out, 2);
    EXPECT_FALSE(fs::exists(project() / ".locks" / "pos0007.lck"));

    // a text 1 of 10 characters gets the full stop in position 50; a missing record 20 keeps the text
    auto short_text = l;
    // Pllir lays the text over 49 blanks and a full stop. Ten characters leave 39 blanks and the
    // stop, whereas a record padded to 50 covers the stop, as the first reading showed.
    short_text[5] = "Zehn Zeich";
    std::string text;
    // Nineteen records are the fewest Pllir accepts; with 18 it would end the program as damaged.
    for (std::size_t i = 0; i < 19; ++i)
        text += short_text[i] + "\r\n";
    spit(work() / "arbi", text);
    in.last = "ALT";
    Pllir(3, in);
    EXPECT_EQ(in.text1.view(), "Zehn Zeich" + std::string(39, ' ') + ".");
    EXPECT_EQ(in.last, "ALT");
}

// A program starts on the handed-over position: its number, name and program id become the current
// position, and the record comes back whole for what the program hands on.
TEST_F(HandOverTest, HandedPositionBecomesTheCurrentOne) {
    ArbiRecord out;
    out.posnr = 12;
    out.pname = "TRAEGER B";
    out.prgid = "Q.065";
    out.text1 = "Unterzug";
    Plsir(3, out, 2);
    // Emptied after writing, so the values checked below can only have come through the file.
    // verlfl is not set here, hence neither the folder check nor the lock takes part.
    compos = {};
    const ArbiRecord in = take_handed_position(3);
    EXPECT_EQ(compos.posnr, 12);
    EXPECT_EQ(compos.pname.trimmed(), "TRAEGER B");
    EXPECT_EQ(compos.prgid.trimmed(), "Q.065");
    EXPECT_EQ(in.posnr, 12);
    EXPECT_EQ(in.text1.trimmed(), "Unterzug");
}

TEST_F(HandOverTest, LockedByAnotherUserGoesToStapelAndRefusesStrangeFolders) {
    ArbiRecord out;
    out.posnr = 9;
    Plsir(3, out, 2);
    commal.verlfl = 1;
    ::setenv("VEMTRAX_USER", "bernd", 1);
    ArbiRecord in;
    // The first Plsir ran with verlfl unset and released nothing, so position 9 is free and this
    // reading takes it.
    Pllir(3, in); // bernd holds the lock now
    ::setenv("VEMTRAX_USER", "anna", 1);
    const std::string before = slurp(work() / "arbi");
    try {
        // The same reading as anna meets the lock of bernd. Pllir shows the message, registers
        // STAPEL as the next program and leaves by an exception, which is why the line after it
        // must not be reached.
        Pllir(3, in);
        ADD_FAILURE() << "no end";
    } catch (const plat::ProgramEnd &end) {
        EXPECT_EQ(end.next_program, "STAPEL");
    }
    ASSERT_TRUE(plat::pending_chain());
    EXPECT_EQ(plat::pending_chain()->command, "STAPEL");
    EXPECT_NE(boxes_->boxes.back().text.find("bernd"), std::string::npos);
    EXPECT_EQ(slurp(work() / "arbi"), before);

    // record 18 that is no project folder stops the program before any write
    out.folder = "C:\\VEMTRAX\\P1W\\";
    // The length counts the characters of the folder including its last backslash. Plsir cuts
    // record 18 to this length, and folder number 0 makes it use this text instead of the folder
    // table.
    out.folder_len = 15;
    Plsir(3, out, 0);
    try {
        Pllir(3, in);
        ADD_FAILURE() << "no end";
    } catch (const plat::ProgramEnd &end) {
        // The folder is tested before the lock, so the result is the fatal end, whether or not
        // position 9 is still locked.
        EXPECT_EQ(end.exit_code, kExitFatal);
    }
}

TEST_F(HandOverTest, LastPositionFile) {
    int st = 0, nr = 0;
    plat::Text<16> name;
    plat::Text<50> t1, t2;
    plat::Text<5> id;
    Lposle(1, st, nr, name, t1, t2, id); // missing: written fresh
    EXPECT_EQ(nr, 1);
    EXPECT_EQ(lines(project() / "LPOSN").size(), 5u);
    Lposwr(1, st, 42, "POS 42", "Text eins", "Text zwei", "Q.065");
    Lposle(1, st, nr, name, t1, t2, id);
    // A successful Lposle leaves the channel open, and closing it is up to the caller.
    EXPECT_TRUE(plat::channels().is_open(1));
    Closan(1, st);
    EXPECT_EQ(nr, 42);
    EXPECT_EQ(name, "POS 42");
    EXPECT_EQ(t2, "Text zwei");
    EXPECT_EQ(id, "Q.065");
    // The number cannot be read and records are missing. Lposle must then fall back to position 1
    // and replace the file, not just return defaults.
    spit(project() / "LPOSN", "abc\r\nX\r\n");
    Lposle(1, st, nr, name, t1, t2, id);
    EXPECT_EQ(nr, 1);
    EXPECT_EQ(lines(project() / "LPOSN")[0], "1             ");
}

TEST_F(HandOverTest, ControlFile) {
    int st = 0;
    Openan(1, st, 7, "steuern", 3, 1, 2, 0, 2, 10);
    // The third argument goes to the last record of the file: 5 is passed third but stands after
    // 100 and 7. Lsteun takes its arguments in the same order, so v5 is its third one.
    Ssteun(12, 3, 5, 100, 7, 1);
    Closan(1, st);
    EXPECT_EQ(slurp(project() / "steuern"), "12\r\n3\r\n100\r\n7\r\n5\r\n");
    Openan(1, st, 7, "STEUERN", 2, 1, 2, 0, 2, 10);
    int v1, v2, v3, v4, v5;
    Lsteun(v1, v2, v5, v3, v4, 1);
    Closan(1, st);
    EXPECT_EQ(v1, 12);
    EXPECT_EQ(v3, 100);
    EXPECT_EQ(v5, 5);
}

// The hand-over cannot be written (a full disk): the old arbi stays, the user is told, and the chain
// ends with an error instead of handing the old position on.
TEST_F(HandOverTest, HandOverThatCannotBeWrittenEndsTheChain) {
    ArbiRecord out;
    out.posnr = 3;
    out.text1 = std::string(50, 'T');
    Plsir(3, out, 2);
    const std::string before = slurp(work() / "arbi");
    out.posnr = 4;
    // The limit of 200 is less than arbi needs, as records 2 and 3 alone take 75 + 150 = 225
    // characters. The result is 0 for the expected end with its message, 2 for any other program
    // end, and 1 when Plsir returned as if all were well.
    const int child = plat::testing::with_file_limit(200, [&] {
        try {
            Plsir(3, out, 2);
        } catch (const plat::ProgramEnd &end) {
            return end.exit_code == kExitFatal && !boxes_->boxes.empty() &&
                           boxes_->boxes.back().text.find("arbi konnte nicht geschrieben werden") !=
                               std::string::npos
                       ? 0
                       : 2;
        }
        return 1;
    });
    EXPECT_EQ(child, 0);
    // The failed writing must leave the old file whole, not a shortened one with position 4.
    EXPECT_EQ(slurp(work() / "arbi"), before);
}

// A lock that cannot be created (here its folder's name is taken by a file) is no other user's: the
// message says why, and the program ends with an error instead of going on to the batch program.
TEST_F(HandOverTest, LockThatCannotBeCreatedIsSaidAsSuch) {
    ArbiRecord out;
    out.posnr = 5;
    Plsir(3, out, 2);
    // A plain file now stands where the lock folder belongs, so no lock file can be created below
    // it.
    spit(project() / ".locks", "kein Ordner");
    commal.verlfl = 1;
    ArbiRecord in;
    try {
        Pllir(3, in);
        ADD_FAILURE() << "no end";
    } catch (const plat::ProgramEnd &end) {
        // Pllir has to tell this case from a lock held by someone else, which would chain to
        // STAPEL instead.
        EXPECT_EQ(end.exit_code, kExitFatal);
    }
    ASSERT_FALSE(boxes_->boxes.empty());
    EXPECT_NE(boxes_->boxes.back().text.find("kann nicht gesperrt werden"), std::string::npos)
        << boxes_->boxes.back().text;
}
