// Tests of the load-transfer binding table and its listing: bindings between two positions of a
// project saved and read back, the values they give, a source position renamed or deleted, a
// damaged binding file that is kept, free numbers, tags, and the value texts.
#include "Library/Msklib/shell/loadbind.h"

#include "Library/Msklib/shell/fensub.h"
#include "Library/Msklib/shell/loadmenu.h"
#include "Library/Msklib/shell/lwausg.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/zeilzn.h"
#include "Library/Msklib/testing/shell_testing.h"
#include "incl/compos.h"
#include "incl/loadbind.h"
#include "incl/loadmenu.h"
#include "incl/qwmeta.h"
#include "platform/outside/pentavo.h"
#include "platform/window/headless.h"

using namespace msk;

namespace {

// The exported reaction of the source position: support 0, load 0, reaction 1 (ids from 0).
constexpr double kExported = 40.0;

class LoadBindTest : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        write_list({"DECKE 1", "STUETZE 2"});
        spit(project() / "$.NAM", "Wohnhaus Nord\r\n");
        int h = 0;
        ASSERT_EQ(plat::LoadAllocData(1, 1, 1, h), 0);
        plat::LoadSetSupportName(0, "Achse B", h);
        plat::LoadSetLoadName(0, "g+q", h);
        plat::LoadAllocReaction(0, 0, 2, h);
        plat::LoadSetReactionName(0, 0, 1, 4, "maxA", h);
        plat::LoadSetReactionValue(0, 0, 1, kExported, h);
        ASSERT_EQ(plat::LoadSerializeData(0, "D:\\VEMTRAX\\W12\\D1\\dat0002.017", h), 0);
        plat::LoadFreeData(h);
        compos.posnr = 1;
        compos.pname = "DECKE 1";
    }
    void write_list(std::initializer_list<const char *> names) {
        std::string plann;
        for (const char *n : names) {
            std::string row(400, ' ');
            row.replace(345, std::string(n).size(), n);
            row.replace(361, 5, "Q.065");
            plann += row;
        }
        spit(project() / "PLANN", plann);
    }
    // Binds cell (s, l, r) to the source's reaction; a negative number stores `stored` instead.
    static void bind(int s, int l, int r, int number, double factor, double stored = 0.0) {
        auto &c = loadbind.cells[static_cast<std::size_t>(loadbind.slot(s, l, r))];
        set_rec_int(c, BindField::number, number);
        set_rec_int(c, BindField::store_reaction, 1);
        set_rec_real(c, BindField::factor, factor);
        set_rec_real(c, BindField::value, stored);
        loadbind.names[static_cast<std::size_t>(loadbind.slot(s, l, r))] = std::string("dat0002") + '\0';
    }
    static double value_of(int s, int l, int r) {
        double v = -7.0;
        Lwreak(v, s, l, r);
        return v;
    }
};

} // namespace

TEST_F(LoadBindTest, BindingSurvivesSaveAndReload) {
    Lwinit(1, 42, 5, 2);
    ASSERT_TRUE(loadbind.allocated);
    bind(3, 1, 2, 1, 1.5);
    bind(4, 2, 1, -1, 2.0, 12.0);
    Lwende(1);
    EXPECT_FALSE(loadbind.allocated);
    // Replaced whole: the binding file and nothing left beside it.
    EXPECT_TRUE(std::filesystem::exists(project() / "dat0001.016"));
    for (const auto &e : std::filesystem::directory_iterator(project()))
        EXPECT_EQ(e.path().filename().string().find("dat0001.016."), std::string::npos) << e.path();

    Lwinit(1, 42, 5, 2);
    EXPECT_EQ(Lwnumm(3, 1, 2), 1);
    EXPECT_EQ(Lwnumm(4, 2, 1), -1);
    EXPECT_EQ(Lwnumm(3, 1, 1), 0);
    EXPECT_EQ(loadbind.names[static_cast<std::size_t>(loadbind.slot(3, 1, 2))].sub(1, 10), "STUETZE 2 ");
    EXPECT_DOUBLE_EQ(value_of(3, 1, 2), 1.5 * kExported);
    EXPECT_DOUBLE_EQ(value_of(4, 2, 1), 2.0 * 12.0);
    EXPECT_DOUBLE_EQ(value_of(3, 1, 1), -7.0); // unbound: unchanged
    EXPECT_TRUE(boxes_->boxes.empty());
}

TEST_F(LoadBindTest, SourceRenamedOrDeletedIsReported) {
    struct Case {
        const char *what;
        const char *new_name;
    } cases[] = {
        {.what = "renamed", .new_name = "STUETZE 2a"},
        {.what = "deleted", .new_name = "xxxxxxxxxxxxxxxx"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        write_list({"DECKE 1", "STUETZE 2"});
        Lwinit(1, 42, 5, 2);
        bind(3, 1, 2, 1, 1.5);
        Lwende(1);
        Lwinit(1, 42, 5, 2); // now kept under the source's name
        Lwende(1);
        write_list({"DECKE 1", c.new_name});
        boxes_->boxes.clear();
        Lwinit(1, 42, 5, 2);
        EXPECT_EQ(Lwnumm(3, 1, 2), 1); // the binding is kept
        EXPECT_DOUBLE_EQ(value_of(3, 1, 2), -7.0);
        ASSERT_EQ(boxes_->boxes.size(), 1u);
        EXPECT_EQ(boxes_->boxes[0].caption, "Error by Loadtransfer");
        EXPECT_EQ(boxes_->boxes[0].text, "Get_Position_File\n\rFile cannot be open!");
        Lwverw();
    }
}

TEST_F(LoadBindTest, EmptyStoreAndEmptyTable) {
    Lwinit(0, 2, 1, 1);
    bind(1, 1, 1, 1, 3.0);
    std::filesystem::remove(project() / "dat0002.017");
    EXPECT_EQ(value_of(1, 1, 1), kNoStore); // whatever the factor
    Lwloes(1, 1, 1);
    EXPECT_EQ(Lwnumm(1, 1, 1), 0);
    Lwende(0);
    // A table without bound cells still writes an empty binding set.
    int count = -1;
    EXPECT_EQ(plat::InitBindData("Arb16", 1, count), 0);
    EXPECT_EQ(count, 0);
    plat::LoadBindFree();
    EXPECT_TRUE(std::filesystem::exists(work() / "Arb16"));

    Lwinit(0, 0, 5, 2); // a dimension of 0: no table
    EXPECT_FALSE(loadbind.allocated);
    EXPECT_EQ(Lwnumm(1, 1, 1), 0);

    // A table loaded before its dimensions are known is no table: saving it leaves the file.
    loadbind = {};
    spit(project() / "dat0001.016", "kept");
    Lwmode(1);
    EXPECT_FALSE(loadbind.allocated);
    Lwmode(0);
    EXPECT_EQ(slurp(project() / "dat0001.016"), "kept");
}

// A linked value whose store cannot give it is no value at all: the input program's store of names
// only, a store that lost the reaction, a damaged store. Each is reported, and the cell's value is
// the marker, never the value that was typed.
TEST_F(LoadBindTest, AStoreThatCannotGiveTheValueLeavesNoValue) {
    struct Case {
        const char *what;
        int values;    // whether the store holds values
        int reactions; // reaction slots of support 0 under load 0 (the binding reads slot 1)
        const char *damage;
        const char *box;
    } cases[] = {
        {.what = "names only",
         .values = 0,
         .reactions = 2,
         .damage = nullptr,
         .box = "LoadGetReactionValue\n\rIndex is out of range!"},
        {.what = "reaction gone",
         .values = 1,
         .reactions = 1,
         .damage = nullptr,
         .box = "LoadGetReactionValue\n\rIndex is out of range!"},
        {.what = "damaged",
         .values = 1,
         .reactions = 2,
         .damage = "VEMSTORE 7\n",
         .box = "LoadSerializeData\n\rOld version of file!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int h = 0;
        ASSERT_EQ(plat::LoadAllocData(c.values, 1, 1, h), 0);
        plat::LoadAllocReaction(0, 0, c.reactions, h);
        if (c.values)
            plat::LoadSetReactionValue(0, 0, 0, kExported, h);
        ASSERT_EQ(plat::LoadSerializeData(0, "D:\\VEMTRAX\\W12\\D1\\dat0002.017", h), 0);
        plat::LoadFreeData(h);
        if (c.damage)
            spit(project() / "dat0002.017", c.damage);
        Lwinit(0, 42, 5, 2);
        bind(3, 1, 2, 1, 1.5);
        boxes_->boxes.clear();
        EXPECT_EQ(value_of(3, 1, 2), kNoStore);
        ASSERT_EQ(boxes_->boxes.size(), 1u);
        EXPECT_EQ(boxes_->boxes[0].text, c.box);
        Lwverw();
    }
}

TEST_F(LoadBindTest, DamagedBindingFileIsReportedAndKept) {
    spit(work() / "Arb16", "not a binding set");
    Lwinit(0, 42, 5, 2);
    ASSERT_EQ(boxes_->boxes.size(), 1u);
    EXPECT_EQ(boxes_->boxes[0].caption, "Error by Operation with Bind Data");
    EXPECT_EQ(boxes_->boxes[0].text, "Error \"2\"\n\rOld version of file!");
    Lwende(0);
    EXPECT_EQ(slurp(work() / "Arb16"), "not a binding set");
}

TEST_F(LoadBindTest, FreeNumbersCopiesAndTags) {
    Lwinit(0, 2, 2, 1);
    bind(1, 1, 1, -1, 1.0);
    bind(1, 2, 1, -2, 1.0);
    bind(2, 1, 1, 1, 1.0);
    int neg = 0, pos = 0;
    Lwnrfr(neg, pos);
    EXPECT_EQ(neg, 3);
    EXPECT_EQ(pos, 2);
    Lwkopi(2, 1, 1, 2, 2, 1);
    EXPECT_EQ(Lwnumm(2, 2, 1), 1);
    Lwneun(2, 2, 1);
    EXPECT_EQ(Lwnumm(2, 2, 1), 2);

    set_rec_int(loadbind.cells[0], BindField::number, -12);
    std::string text = "abcdefgh";
    Lwkenn(text, 6, 1, 1, 1);
    EXPECT_EQ(text, "   \x9A"
                    "12  ");
    text = "xy";
    Lwkenn(text, 2, 1, 2, 2); // outside the table: untouched
    EXPECT_EQ(text, "xy");
    set_rec_int(loadbind.cells[0], BindField::number, 100000);
    text = "abcdefgh";
    Lwkenn(text, 6, 1, 1, 1);
    EXPECT_EQ(text, "        ");
}

TEST_F(LoadBindTest, ValueTexts) {
    const std::string source = "D:\\VEMTRAX\\W12\\D1\\STUETZE 2";
    struct Case {
        int number, unit;
        double factor, stored;
        std::string path, expected;
    } cases[] = {
        {.number = -1,
         .unit = 2,
         .factor = 2.0,
         .stored = 12.5,
         .path = source,
         .expected = std::string("   25.00 [kNm]") + '\0'},
        {.number = -3,
         .unit = 1,
         .factor = 1.0,
         .stored = -3.0,
         .path = "",
         .expected = std::string("   -3.00 [kN]") + '\0'},
        {.number = -3,
         .unit = 0,
         .factor = 1.0,
         .stored = 1.0,
         .path = "",
         .expected = std::string("    1.00") + '\0'},
        {.number = 1,
         .unit = 3,
         .factor = 0.5,
         .stored = 0.0,
         .path = source,
         .expected = std::string("   20.00 [kNm2]") + '\0'},
        {.number = 1,
         .unit = 1,
         .factor = 0.5,
         .stored = 0.0,
         .path = "D:\\VEMTRAX\\W12\\D1\\WEG",
         .expected = std::string("nicht vorhanden") + '\0'},
    };
    for (const Case &c : cases) {
        plat::Text<64> out;
        Lwwert(c.number, c.unit, 0, 0, 1, c.factor, c.stored, c.path, out);
        EXPECT_EQ(out.view().substr(0, c.expected.size()), c.expected) << c.number << " " << c.unit;
    }
}

TEST_F(LoadBindTest, ListingGroupsBoundCells) {
    // The print mask, one folder above: value lines by digit count, the factor line, the notes and
    // the headings, and a line of its own for the five-digit negative value line.
    std::vector<std::string> lines(20, " ");
    for (int d = 1; d <= 5; ++d) {
        lines[d - 1] = "('V',I" + std::to_string(d) + ",4A16,F8.2)";
        lines[d + 4] = "('U',I" + std::to_string(d) + ",4A16,F8.2)";
    }
    lines[9] = "(10X,'FAKTOR',F8.3,F10.2)";
    lines[10] = "NICHT VORHANDEN";
    lines[11] = "-";
    lines[12] = "UEBERNOMMENE LASTEN";
    lines[16] = "AUS POSITIONEN";
    lines[19] = "('U',I5,4A16,F8.2)";
    std::string mask = "Druckmaske\r\n#\r\n  100\r\n    7*\r\n0 0 20 0\r\n";
    for (const auto &l : lines)
        mask += l + "\r\n";
    spit(work().parent_path() / "druqx.msk", mask + "#\r\n");
    int r = 0, ch = 0, st = 0;
    Zeilzn(12, 1, r, 0, "");
    Zeilzn(5, -1, ch, 0, "");
    Openan(ch, st, 11, "dat0001.003", 3, 1, 2, 0, 2, 10);

    int count = -1;
    lw_ausg(count, 0); // nothing bound yet: nothing written
    Lwinit(0, 42, 5, 2);
    bind(3, 1, 2, 1, 1.5);
    bind(5, 2, 1, -12345, 2.0, 12.0);
    lw_ausg(count, 3);
    EXPECT_EQ(count, 1);
    std::filesystem::remove(project() / "dat0002.017");
    lw_ausg(count, 0);
    Closan(ch, st);
    const std::string list = slurp(project() / "dat0001.003");
    const auto pad = [](std::string s) { return s.resize(16, ' '), s; };
    const std::string value1 =
        "V1" + pad("STUETZE 2") + pad("g+q") + pad("Achse B") + pad("maxA") + "   40.00";
    const std::string factor1 = std::string(10, ' ') + "FAKTOR   1.500     60.00";
    EXPECT_NE(list.find(value1 + "      \r\n" + factor1), std::string::npos) << list;
    EXPECT_NE(list.find("Laufwerk D: - Projekt 12 - Wohnhaus Nord"), std::string::npos) << list;
    EXPECT_NE(list.find("U12345" + pad("STUETZE 2") + std::string(48, ' ') + "   12.00"), std::string::npos);
    EXPECT_NE(list.find("FAKTOR   2.000     24.00"), std::string::npos);
    // With the store gone, the notes stand in columns 58 on.
    const auto gone = list.rfind("V1STUETZE 2");
    EXPECT_EQ(list.substr(gone + 57, 15), "NICHT VORHANDEN");
    EXPECT_EQ(list.substr(gone + 82 + 57, 1), "-"); // the factor line after the 80 columns and CR LF
    // One group per call: the headings came twice, the second call closes its group once.
    std::size_t groups = 0;
    for (auto at = list.find("AUS POSITIONEN"); at != std::string::npos;
         at = list.find("AUS POSITIONEN", at + 1))
        ++groups;
    EXPECT_EQ(groups, 2u);
}

// The window's load-transfer command (menu 120) on the field's copy of its binding: the event it
// queues carries the lowest free number of the binding's kind.
TEST_F(LoadBindTest, DialogChoosesAnExportedReaction) {
    plat::HeadlessFrontEnd front;
    std::vector<plat::PanelContent> panels;
    std::vector<int> answers = {1001, 3, 1001, 1}; // reaction 1 taken over, then reaction 1 linked
    front.window().set_panel_handler([&](const plat::PanelContent &p) {
        panels.push_back(p);
        if (answers.empty())
            return 0; // cancelled
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    const auto command = [&front] {
        Fenpro(plat::WinMsg{plat::kMsgCommand, 120, 0});
        std::vector<plat::WindowEvent> queued;
        while (auto e = front.window().events().try_pop())
            queued.push_back(*e);
        return queued;
    };
    Lwinit(1, 42, 5, 2);
    bind(1, 1, 1, -1, 1.0, 5.0); // -1 is taken
    auto queued = command();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].key_code1, 13);
    EXPECT_EQ(queued[0].event_code, -89);
    EXPECT_EQ(queued[0].origin, 120);
    EXPECT_EQ(queued[0].transfer_value, -2);
    ASSERT_GE(panels.size(), 2u);
    EXPECT_EQ(panels[0].lines.size(), 2u); // the two reactions of the other position only
    EXPECT_EQ(panels[0].lines[1].substr(0, 9), "STUETZE 2");
    EXPECT_EQ(loadmenu.number, -2);
    EXPECT_EQ(loadmenu.changed, 1);
    EXPECT_DOUBLE_EQ(loadmenu.value, kExported);
    EXPECT_EQ(loadmenu.store_reaction, 1);

    loadmenu = {};
    queued = command();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].event_code, -88);
    EXPECT_EQ(queued[0].origin, 121);
    EXPECT_EQ(queued[0].transfer_value, 1);
    EXPECT_EQ(loadmenu.path.trimmed().substr(0, 25), "D:\\VEMTRAX\\W12\\D1\\dat0002");

    // Nothing chosen: no event; the cursor waited and came back each time.
    EXPECT_TRUE(command().empty());
    std::vector<std::string> cursor;
    for (const std::string &l : front.window().transcript())
        if (l.rfind("CURSOR|", 0) == 0)
            cursor.push_back(l);
    EXPECT_EQ(cursor.size(), 6u);
    EXPECT_EQ(cursor.back(), "CURSOR|pfeil");
}

TEST_F(LoadBindTest, StoredNameNeverReachesAnotherProject) {
    // Another project with a position and a store that a crafted binding file might point to.
    const auto other = root_ / "d" / "VEMTRAX" / "W3" / "D1";
    std::filesystem::create_directories(other);
    std::filesystem::copy_file(project() / "PLANN", other / "PLANN");
    std::filesystem::copy_file(project() / "dat0002.017", other / "dat0002.017");
    Lwinit(0, 1, 1, 1);
    bind(1, 1, 1, 1, 1.0);
    loadbind.names[0] = std::string("..\\..\\W3\\D1\\dat0002") + '\0';
    EXPECT_DOUBLE_EQ(value_of(1, 1, 1), -7.0);
    ASSERT_EQ(boxes_->boxes.size(), 1u);
    EXPECT_EQ(boxes_->boxes[0].text, "Get_Position_File\n\rFile cannot be open!");
}
