// Tests of the project lookup: the folder of a project by number, the current project through the
// folder file and "nampr.txt", the names of projects, the drives, and the two project dialogs.
#include "Library/Msklib/shell/projak.h"

#include "Library/Msklib/shell/fensub.h"
#include "Library/Msklib/shell/pfadx.h"
#include "Library/Msklib/shell/vemres.h"
#include "Library/Msklib/testing/shell_testing.h"
#include "platform/window/headless.h"

#include <memory>

using namespace msk;

namespace {

class ProjectTest : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        std::filesystem::create_directories(root_ / "e");
        set_config("[drives]\nC=" + (root_ / "c").string() + "\nD=" + (root_ / "d").string() +
                   "\nE=" + (root_ / "e").string() + "\n[system]\ndrive=C\n");
        spit(work() / "rechnen", std::string(7 * kFolderRecord, ' '));
        spit(work() / "nampr.txt", "D:\\VEMTRAX\\W12\\D1\\\r\n12\r\nAlter Name\r\n");
        project_on("D", 12, "Wohnhaus Nord");
        project_on("D", 3,
                   "Halle \x8E"
                   "st"); // "Ä" in code page 850
        project_on("E", 80, "Letztes Projekt");
        front_ = std::make_unique<plat::HeadlessFrontEnd>();
        load_resource_library("vem_res.dll");
        window_glue().reslib = 1;
        front_->window().set_panel_handler([this](const plat::PanelContent &p) {
            panels_.push_back(p);
            const int a = answers_.empty() ? 0 : answers_.front();
            if (!answers_.empty())
                answers_.erase(answers_.begin());
            return a;
        });
    }
    void TearDown() override {
        front_.reset();
        ShellTree::TearDown();
    }
    void project_on(const char *drive, int n, const std::string &name) {
        const auto folder =
            root_ / (std::string(drive) == "D" ? "d" : "e") / "VEMTRAX" / ("W" + std::to_string(n));
        std::filesystem::create_directories(folder / "D1");
        spit(folder / "$.NAM", name + "\r\n");
        spit(folder / "D1" / "PLANN", std::string(400, ' '));
    }
    // The current project of the folder file is D 3, "Halle Äst".
    static void expect_hall_current() {
        std::string drive;
        plat::Text<38> name;
        int number = 0;
        ASSERT_EQ(Projak(drive, name, number), 1);
        EXPECT_EQ(drive, "D:");
        EXPECT_EQ(number, 3);
        EXPECT_EQ(name, "Halle \x8E"
                        "st");
    }
    std::unique_ptr<plat::HeadlessFrontEnd> front_;
    std::vector<plat::PanelContent> panels_;
    std::vector<int> answers_;
};

} // namespace

TEST_F(ProjectTest, FoldersOfProjectNumbers) {
    EXPECT_EQ(project_folder_of('D', 12), "D:\\VEMTRAX\\W12\\D1\\");
    EXPECT_EQ(project_folder_of('D', 12).size(), 18u);
    EXPECT_EQ(project_folder_of('D', 5).size(), 17u);
}

TEST_F(ProjectTest, SwitchingTheCurrentProject) {
    ASSERT_EQ(Namprw("D:", plat::Text<38>("Halle"), 3), 1);
    EXPECT_EQ(window_glue().project_folder, "D:\\VEMTRAX\\W3\\D1\\");
    EXPECT_EQ(slurp(work() / "nampr.txt"), "D:\\VEMTRAX\\W3\\D1\\\r\n12\r\nAlter Name\r\n");
    expect_hall_current();

    std::string drive;
    plat::Text<38> name;
    int number = 0;
    ASSERT_EQ(Projnm("D:\\VEMTRAX\\W12\\D1\\", drive, name, number), 1);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(name, "Wohnhaus Nord");
    EXPECT_EQ(Projnm("D:\\VEMTRAX\\W44\\D1\\", drive, name, number), 0); // no name file

    std::string ansi;
    ASSERT_EQ(Namlis('D', 3, ansi), 1);
    EXPECT_EQ(ansi.size(), 39u);
    EXPECT_EQ(ansi.substr(0, 9), "Halle \xC4st");
    EXPECT_EQ(ansi.back(), '\0');
    EXPECT_EQ(Namlis('D', 4, ansi), 0);

    EXPECT_EQ(Lfwtst('D'), 1);
    EXPECT_EQ(Lfwtst('Q'), 0); // not configured
}

TEST_F(ProjectTest, ProjectListOverAllDrives) {
    answers_ = {1002}; // the third line
    ProjectShown chosen;
    ASSERT_EQ(Projli(chosen), 1);
    ASSERT_EQ(panels_.size(), 1u);
    const auto &lines = panels_[0].lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 13), "[-D-]  3  Hal");
    EXPECT_EQ(lines[1], "[-D-] 12  Wohnhaus Nord");
    EXPECT_EQ(lines[2], "[-E-] 80  Letztes Projekt"); // a drive whose only project is the last number
    EXPECT_EQ(chosen.drive, "E:");
    EXPECT_EQ(chosen.number, 80);
    answers_ = {0};
    EXPECT_EQ(Projli(chosen), 0);
}

TEST_F(ProjectTest, ProjectDialogAndTheSwitchLock) {
    window_glue().project_folder = "D:\\VEMTRAX\\W12\\D1\\";
    answers_ = {3, 1001, 1}; // the list, the second project, OK
    ProjectShown chosen;
    ASSERT_EQ(Projdl(chosen), 1);
    EXPECT_EQ(chosen.number, 12);
    ASSERT_EQ(panels_.size(), 3u);
    EXPECT_EQ(panels_[0].lines[1], "Projekt: Wohnhaus Nord");

    Tmpsfl(1);
    panels_.clear();
    answers_ = {2};
    EXPECT_EQ(Projdl(chosen), 0);
    ASSERT_EQ(panels_.size(), 1u);
    for (const auto &b : panels_[0].buttons)
        EXPECT_NE(b.id, 3) << "the list button is offered while the switch is locked";
}

// The window's project command (menu 119): a chosen project other than the current one becomes
// current and the program is told (Escape, event 20112); not while the switch is locked, and not for
// the current project.
TEST_F(ProjectTest, ProjectCommandSwitchesOnlyWithoutTheLock) {
    window_glue().project_folder = "D:\\VEMTRAX\\W12\\D1\\";
    const auto command = [this] {
        Fenpro(plat::WinMsg{plat::kMsgCommand, 119, 0});
        std::vector<plat::WindowEvent> queued;
        while (auto e = front_->window().events().try_pop())
            queued.push_back(*e);
        return queued;
    };
    Tmpsfl(1);
    answers_ = {3, 1000, 1}; // another project, chosen while the switch is locked
    EXPECT_TRUE(command().empty());
    EXPECT_EQ(window_glue().project_folder, "D:\\VEMTRAX\\W12\\D1\\");
    Tmpsfl(0);
    answers_ = {1}; // OK on the current project
    EXPECT_TRUE(command().empty());
    answers_ = {0}; // cancelled
    EXPECT_TRUE(command().empty());
    answers_ = {3, 1000, 1}; // the list, the first project (D 3), OK
    const auto queued = command();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].key_code1, 27);
    EXPECT_EQ(queued[0].event_code, 20112);
    EXPECT_EQ(queued[0].origin, 119);
    EXPECT_EQ(window_glue().project_folder, "D:\\VEMTRAX\\W3\\D1\\");
    expect_hall_current();
}
