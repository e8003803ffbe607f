// Tests of the program end and chaining: the editor and project-manager command lines, the next
// program, and the targets that start nothing.
#include "Library/Msklib/shell/chaist.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/qwmeta.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/program_end.h"

namespace fs = std::filesystem;
using namespace msk;

using namespace plat::literals;

namespace {

class ChaistTest : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        commal = {};
        compos = {};
        qwmeta = {};
        commal.prgkod = "Q.065";
        compos.pname = "POS 1";
        std::string rec = "FELD1       PRJARG      STAHLBETONTRAEGER";
        rec.resize(58, ' ');
        spit(work() / "PRONAMEW", rec);
        spit(root_ / "d" / "Vemtrax" / "CPR00000.000", "$NAME:             Buero Nord   \r\n"
                                                       "$PFAD:             W12\r\n"
                                                       "$NAME:             Spaeter\r\n");
    }
    // The chain request after Chai30, as "WIN ..." / "RUN ..." / "" (nothing).
    std::string chain(const char *target, int exit_code = 0) {
        try {
            Chai30(plat::Text<30>(target));
        } catch (const plat::ProgramEnd &end) {
            EXPECT_EQ(end.exit_code, exit_code) << target;
        }
        const auto &req = plat::pending_chain();
        std::string out = !req ? "" : (req->windows ? "WIN " : "RUN ") + req->command;
        plat::clear_pending_chain();
        return out;
    }
};

} // namespace

TEST_F(ChaistTest, TargetsAndCommandLines) {
    struct Row {
        const char *target;
        int mode, direct, batch_print;
        const char *expect;
    };
    const Row rows[] = {
        {"AUSG.EXE", 0, 0, 0, "WIN Brixt32.exe /p /s PRJARG /prj D:\\Buero Nord /pos POS 1"},
        {"AUSG.EXE", 1, 0, 0, "WIN Brixt32.exe /s PRJARG /prj D:\\Buero Nord /pos POS 1"},
        {"AUSGQW", 0, 0, 0, "WIN Brixt32.exe /p /s PRJARG /prj c:\\vemtrax /pos druck.lst"},
        {"AUSG.EXE", 0, 1, 1, "WIN Brixt32.exe /p /prj D:\\Buero Nord /pos POS 1"},
        {"AUSG.EXE", 1, 1, 1, "WIN Brixt32.exe /prj D:\\Buero Nord /pos POS 1"},
        {"AUSG.EXE", 0, 1, 0, "WIN Brixt32.exe /p /s PRJARG /prj D:\\Buero Nord /pos POS 1"},
        {"BIBV", 0, 0, 0, "WIN QXMAN.EXE /s PRJARG"},
        {"RUVO4.EXE", 0, 0, 0, "RUN RUVO4.EXE"},
        {"ENDE", 0, 0, 0, ""},
        {"START", 0, 0, 0, ""},
        {"", 0, 0, 0, ""},
    };
    for (const Row &r : rows) {
        qwmeta.wert(3) = r.mode;
        qwmeta.direkt = r.direct;
        qwmeta.druck = r.batch_print;
        EXPECT_EQ(chain(r.target), r.expect) << r.target << " mode " << r.mode;
    }
    EXPECT_TRUE(boxes_->boxes.empty());
    // a name that is no program of the suite starts nothing and says so
    EXPECT_EQ(chain("..\\..\\bin\\sh", kExitNotStarted), "");
    EXPECT_EQ(boxes_->boxes.size(), 1u);
}

TEST_F(ChaistTest, ProjectFolderFromTheDescriptor) {
    plat::Text<40> f;
    int len = 0;
    Cprpfd(f, len);
    EXPECT_EQ(f, "D:\\Buero Nord\\");
    EXPECT_EQ(len, 14);
    // without a matching "$PFAD:" line the last name counts; without names the drive root
    set_folder(2, "D:\\VEMTRAX\\W99\\D1\\");
    Cprpfd(f, len);
    EXPECT_EQ(f, "D:\\Spaeter\\");
    fs::remove(root_ / "d" / "Vemtrax" / "CPR00000.000");
    Cprpfd(f, len);
    EXPECT_EQ(f, "D:\\\\");
    EXPECT_EQ(len, 4);
    EXPECT_FALSE(fs::exists(root_ / "d" / "Vemtrax" / "cpr00000.000")); // not created
    // a name too long for the 40 characters is cut
    spit(root_ / "d" / "Vemtrax" / "cpr00000.000", "$NAME:             " + std::string(60, 'N') + "\r\n");
    Cprpfd(f, len);
    EXPECT_EQ(len, 40);
}

TEST_F(ChaistTest, ShortEndAfterAFatalError) {
    struct Row {
        const char *target;
        int exit_code;
        const char *expect;
    };
    const Row rows[] = {
        {"ENDE ", kExitFatal, ""},       // ends at once, nothing follows
        {"RUVO4", 0, "RUN RUVO4"},       // a program of the suite follows
        {"NIXDA", kExitNotStarted, ""},  // none: the end says it failed
        {"..\\sh", kExitNotStarted, ""}, // never a name outside the suite
    };
    for (const Row &r : rows) {
        int code = -1;
        try {
            Chaiet(r.target);
        } catch (const plat::ProgramEnd &end) {
            code = end.exit_code;
        }
        EXPECT_EQ(code, r.exit_code) << r.target;
        const auto &req = plat::pending_chain();
        EXPECT_EQ(!req ? std::string() : "RUN " + req->command, r.expect) << r.target;
        plat::clear_pending_chain();
    }
}

TEST_F(ChaistTest, PositionNameReachesTheEditorInTheWindowsCharacterSet) {
    compos.pname = "März 2"_cp850;
    qwmeta.wert(3) = 0;
    // ä is 0xE4 in the Windows character set; the name is converted in place
    EXPECT_EQ(chain("AUSG.EXE"), "WIN Brixt32.exe /p /s PRJARG /prj D:\\Buero Nord /pos M\xE4rz 2");
    EXPECT_EQ(compos.pname, "M\xE4rz 2");
}

// After a fault of the program the batch controller follows; the user sees the message in a box,
// a batch run (mode 2) goes on without one.
TEST_F(ChaistTest, AFaultGoesOnToTheBatchController) {
    for (int mode : {0, 2}) {
        qwmeta.wert(3) = mode;
        boxes_->boxes.clear();
        try {
            end_after_fault("ruvoa: Programm abgebrochen, interner Fehler (Feldindex 100000)");
            ADD_FAILURE() << "the program went on";
        } catch (const plat::ProgramEnd &end) {
            EXPECT_EQ(end.next_program, "STAPEL");
        }
        const auto &req = plat::pending_chain();
        EXPECT_EQ(!req ? std::string() : req->command, "STAPEL") << mode;
        plat::clear_pending_chain();
        EXPECT_EQ(boxes_->boxes.size(), mode == 2 ? 0u : 1u) << mode;
    }
}
