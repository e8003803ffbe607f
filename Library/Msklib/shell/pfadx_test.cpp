// Tests of the folder table from the folder file: folders read, folder 6 forced, the project search
// over the configured drives with the repair of the folder file and of "nampr.txt", and the stops.
#include "Library/Msklib/shell/pfadx.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "platform/runtime/program_end.h"

namespace fs = std::filesystem;
using namespace msk;

namespace {

// Each test lays out a folder file byte by byte in the work folder, lets Pfadx read it on channel
// 1 and then checks the folder table, the files and the recorded message boxes. The search for
// "PLANN" goes through the real drive mapping of the test tree, so whether a test writes that list
// decides between the plain read, the switch to another project and the stop.
class PfadxTest : public msk::test::ShellTree {
protected:
    // A folder file with the given folders 1 to 10 (empty: length 0).
    std::string folder_file(const std::vector<std::string> &folders) {
        // Fourteen records of 52 bytes: a head, two with seven codes each, an empty one, then
        // folder n in record n + 4. Folder 2 therefore starts at byte 5 * 52.
        std::string bytes;
        auto rec = [&](const plat::RecordOut &r) {
            std::string s = r.bytes();
            // Direct records are found by their position, so a short one must be padded: seven
            // codes fill only 7 * (2 + 5) = 49 bytes.
            s.resize(52, ' ');
            bytes += s;
        };
        rec(plat::RecordOut().text("QX"));
        for (int r = 0; r < 2; ++r) {
            plat::RecordOut codes;
            for (int k = 1; k <= 7; ++k)
                codes.i16(static_cast<std::int16_t>(r * 7 + k)).text("K" + std::to_string(r * 7 + k), 5);
            rec(codes);
        }
        rec(plat::RecordOut());
        for (std::size_t n = 0; n < 10; ++n) {
            const std::string f = n < folders.size() ? folders[n] : "";
            rec(plat::RecordOut().i16(static_cast<std::int16_t>(f.size())).text(f, 50));
        }
        return bytes;
    }
    // Folder 6 holds a path that Pfadx must overwrite; folders 9 and 10 are left out and so get
    // length 0.
    std::vector<std::string> standard(const std::string &project) {
        return {"C:\\VEMTRAX\\P1W\\", project, "", "C:\\VEMTRAX\\P1W\\", "", "X:\\ALT\\", "",
                "C:\\VEMTRAX\\P1W\\"};
    }
    // Gives "" when Pfadx returns and "END n" when it stops the program with exit code n. The name
    // carries a blank beyond its length 7, which must not reach the file name.
    std::string run(int &st) {
        try {
            Pfadx(1, st, 7, "RECHNEN ");
        } catch (const plat::ProgramEnd &end) {
            return "END " + std::to_string(end.exit_code);
        }
        return "";
    }
};

} // namespace

TEST_F(PfadxTest, ReadsTheFoldersAndForcesTheSystemFolder) {
    spit(project() / "PLANN", std::string(400, ' '));
    // The lower-case name must still be found as "RECHNEN".
    spit(work() / "rechnen", folder_file(standard("D:\\VEMTRAX\\W12\\D1\\")));
    int st = 0;
    EXPECT_EQ(run(st), "");
    EXPECT_EQ(allgpf.pfad(2), "D:\\VEMTRAX\\W12\\D1\\");
    EXPECT_EQ(allgpf.lpfad(2), 18);
    EXPECT_EQ(allgpf.pfad(6), "\\vemtrax\\p1w\\");
    EXPECT_EQ(allgpf.lpfad(6), 13);
    EXPECT_EQ(allgpf.pfad(8), "C:\\VEMTRAX\\P1W\\");
    EXPECT_FALSE(plat::channels().is_open(1));
    EXPECT_TRUE(boxes_->boxes.empty());
    plat::Text<80> p;
    int len = 0;
    Pfadnr(2, len, p);
    EXPECT_EQ(len, 18);
    Pfkodl(1, st, 7, "RECHNEN");
    int num = 0;
    plat::Text<5> code;
    // Code 9 is the second one of record 3: 1 * 7 + 2.
    Pfkode(9, num, code);
    EXPECT_EQ(num, 9);
    EXPECT_EQ(code, "K9");
}

TEST_F(PfadxTest, SearchesTheDrivesAndRepairsTheFolderFile) {
    // folder 2 on drive C holds no position list; project 12 on drive D is the first project found
    fs::create_directories(root_ / "c" / "VEMTRAX" / "W1" / "D1");
    // The search must pass over project 3, since a folder alone does not make a project.
    fs::create_directories(root_ / "d" / "vemtrax" / "w3" / "d1"); // a project folder without a list
    spit(project() / "plann", std::string(400, ' '));
    spit(work() / "RECHNEN", folder_file(standard("C:\\VEMTRAX\\W1\\D1\\")));
    spit(root_ / "c" / "VEMTRAX" / "P1W" / "nampr.txt",
         "C:\\VEMTRAX\\W1\\D1\\\r\n   1\r\nAltes Projekt   \r\n");
    int st = 0;
    EXPECT_EQ(run(st), "");
    EXPECT_EQ(allgpf.pfad(2), "D:\\VEMTRAX\\W12\\D1\\");
    EXPECT_EQ(allgpf.lpfad(2), 18);
    const std::string file = slurp(work() / "RECHNEN");
    ASSERT_EQ(file.size(), 14u * 52);
    // The length 18 is stored low byte first; the explicit size 2 keeps the zero byte in the
    // string.
    EXPECT_EQ(file.substr(5 * 52, 20), std::string("\x12\x00", 2) + "D:\\VEMTRAX\\W12\\D1\\");
    EXPECT_EQ(slurp(work() / "nampr.txt"), "D:\\VEMTRAX\\W12\\D1\\\r\n   1\r\nAltes Projekt\r\n");
    // A failed write of record 6 would add a second box.
    ASSERT_EQ(boxes_->boxes.size(), 1u); // the switch to another project is said, not silent
    EXPECT_NE(boxes_->boxes[0].text.find("D:\\VEMTRAX\\W12\\D1\\"), std::string::npos);
}

TEST_F(PfadxTest, NoProjectAnywhereStops) {
    spit(work() / "RECHNEN", folder_file(standard("C:\\VEMTRAX\\W1\\D1\\")));
    int st = 0;
    EXPECT_EQ(run(st), "END 0");
    ASSERT_EQ(boxes_->boxes.size(), 1u);
    EXPECT_EQ(boxes_->boxes[0].text.rfind("Kein Projekt vorhanden - Programmstop\n", 0), 0u);
    EXPECT_NE(boxes_->boxes[0].text.find("setup_project WURZEL PROGRAMMORDNER"), std::string::npos)
        << "what to do";
    EXPECT_EQ(boxes_->boxes[0].caption, "Bemerkung");
    // The stop comes before "nampr.txt" is opened, which would have created it.
    EXPECT_FALSE(fs::exists(work() / "nampr.txt"));
}

TEST_F(PfadxTest, MissingOrDamagedFolderFileStops) {
    spit(project() / "PLANN", std::string(400, ' '));
    const std::string good = folder_file(standard("D:\\VEMTRAX\\W12\\D1\\"));
    struct Row {
        const char *what;
        bool present;
        std::string bytes;
    };
    // The short row below ends after record 10, so folders 1 to 6 can be read and folder 7 fails.
    std::string bad_len = good;
    bad_len[5 * 52] = '\x7F'; // folder 2 claims 127 characters
    // a project folder that climbs out of the work folder, wherever a PLANN waits there
    fs::create_directories(work().parent_path().parent_path() / "outside");
    spit(work().parent_path().parent_path() / "outside" / "PLANN", std::string(400, ' '));
    const Row rows[] = {{"missing", false, ""},
                        {"short", true, good.substr(0, 10 * 52)},
                        {"length out of range", true, bad_len},
                        {"relative project folder", true, folder_file(standard("..\\..\\outside\\"))},
                        {"relative folder 4", true,
                         folder_file({"C:\\VEMTRAX\\P1W\\", "D:\\VEMTRAX\\W12\\D1\\", "", "..\\"})}};
    for (const Row &r : rows) {
        boxes_->boxes.clear();
        fs::remove(work() / "RECHNEN");
        if (r.present)
            spit(work() / "RECHNEN", r.bytes);
        int st = 0;
        EXPECT_EQ(run(st), "END 2") << r.what;
        ASSERT_EQ(boxes_->boxes.size(), 1u) << r.what;
        EXPECT_NE(boxes_->boxes[0].text.find("Ordnerdatei RECHNEN"), std::string::npos) << r.what;
        if (!r.present) {
            EXPECT_NE(boxes_->boxes[0].text.find("im Arbeitsordner eines Projekts starten"),
                      std::string::npos)
                << "what to do";
        }
        // A stop on a damaged file throws before Closan, so channel 1 would stay open into the
        // next row.
        plat::channels().close_all();
    }
}

TEST_F(PfadxTest, FolderFileRecords) {
    spit(work() / "RECHNEN", folder_file(standard("D:\\VEMTRAX\\W12\\D1\\")));
    int st = 0;
    // Both the length and the text are cut from 60 to 50, so the record keeps its 52 bytes and
    // record 5 is untouched.
    Pfrecw(4, 60, std::string(60, 'T'), 1, st, 7, "RECHNEN");
    plat::Text<50> text;
    int len = 0;
    Pfrecl(4, len, text, 1, st, 7, "RECHNEN");
    EXPECT_EQ(len, 50);
    EXPECT_EQ(text.view(), std::string(50, 'T'));
    plat::Text<80> path("D:\\NEU\\");
    // Folder 3 goes to record 7, and store = 1 also sets it in the table.
    Pfadsw(3, 7, path, 1, st, 1, 7, "RECHNEN");
    EXPECT_EQ(allgpf.pfad(3), "D:\\NEU\\");
    EXPECT_EQ(allgpf.lpfad(3), 7);
    Pfrecl(7, len, text, 1, st, 7, "RECHNEN");
    EXPECT_EQ(len, 7);
    EXPECT_EQ(text, "D:\\NEU\\");
    EXPECT_EQ(slurp(work() / "RECHNEN").size(), 14u * 52);
    EXPECT_FALSE(plat::channels().is_open(1));
    // The length is clamped in the caller's variable too.
    int n = 90;
    Pfadst(5, n, path);
    EXPECT_EQ(n, 80);
}
