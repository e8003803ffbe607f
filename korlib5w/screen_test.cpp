// The message boxes and the calculation status window on the headless screen, read back as text
// cells and pixels: where the boxes stand, that they wait for a key only when a user is there, and
// the status window with the batch progress.
#include "korlib5w/blocks.h"
#include "korlib5w/status.h"
#include "korlib5w/texts.h"
#include "korlib5w/txtpair.h"
#include "korlib5w/windows.h"

#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/window_calls.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "incl/allgpf.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/qwmeta.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/message.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace kor::test {
namespace {

using namespace std::string_literals;
using namespace plat::literals;

// A user at the window: the boxes of the run time are drawn for someone who answers them.
struct User : plat::BoxPresenter {
    plat::BoxAnswer show_box(const plat::BoxRequest &box) override { return box.headless_answer; }
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_blocks();
        msk::commal = {};
        msk::allgpf = {}; // folder 4 empty: the batch list is looked for in the current folder
        msk::compos = {};
        msk::compos.pname = "BAUGRUBE-NORD";
        previous_ = plat::set_box_presenter(nullptr);
    }
    void TearDown() override {
        plat::set_box_presenter(previous_);
        plat::channels().close_all();
        reset_blocks();
    }
    static void spit(const std::string &name, std::string_view bytes) {
        std::ofstream(name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void texts(const std::string &source) {
        const kor::TextPair p = kor::build_text_pair(kor::parse_text_source(source));
        spit("tovu.sqn", p.sqn);
        spit("tovu.rnn", p.rnn);
        Intxtn();
    }
    // The user: the next wait for a key takes a snapshot of the screen and answers with Enter.
    void user_answers() {
        plat::set_box_presenter(&user_);
        msk::window_calls().next_event = [this](int &k1, int &k2, int &ev, std::string &) {
            seen_ = bench_.cells();
            k1 = 13, k2 = 0, ev = 1;
            return 1;
        };
    }
    // Cells of a row that show palette colour `slot` at pixel row y of the cells.
    int cells_in_colour(int row, int first, int last, int slot, int dy) {
        int n = 0;
        for (int c = first; c <= last; ++c) {
            int x1, x2, y1, y2;
            msk::Lmxypi(c, 1, x1, x2, row, y1, y2);
            bool hit = false;
            for (int x = x1; x <= x2; ++x)
                hit = hit || msk::screen().pixel(x, y2 - dy) == msk::slot(slot);
            n += hit;
        }
        return n;
    }
    std::string at(const plat::CellDump &d, int col, int row, int n) {
        return d.lines.at(static_cast<std::size_t>(row - 1))
            .substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(n));
    }

    msk::test::Bench bench_;
    User user_;
    std::optional<plat::CellDump> seen_;
    plat::BoxPresenter *previous_ = nullptr;
};

TEST_F(ScreenTest, ErrorBoxOfOneTextStandsWhereItShouldAndWaitsForTheUser) {
    const std::string text(40, 'F'); // a 40-character text on the 80-column screen
    texts("635 " + text + "\n");
    user_answers();
    Winerr(635, 635);
    ASSERT_TRUE(seen_.has_value());
    EXPECT_EQ(at(*seen_, 22, 20, 40), text);
    EXPECT_EQ(at(*seen_, 29, 22, 22), "Weiter mit einer Taste");
    // Rows 19 to 23 from column 21, 42 columns, in the error box's colour; entry 18 is its own again.
    const std::string fill(1, "0123456789abcdef"[msk::maske.palette(19)]);
    for (int row : {19, 21, 23}) {
        const std::string &bg = seen_->bg.at(static_cast<std::size_t>(row - 1));
        EXPECT_EQ(bg.substr(21, 40), std::string(40, fill[0])) << "row " << row;
        EXPECT_NE(bg.substr(18, 1), fill) << "row " << row;
        EXPECT_NE(bg.substr(63, 1), fill) << "row " << row;
    }
    EXPECT_NE(seen_->bg.at(17).substr(30, 1), fill);
    EXPECT_NE(msk::maske.palette(18), msk::maske.palette(19));
    // Answered: the screen under the box is back.
    EXPECT_EQ(bench_.at(22, 20, 40), std::string(40, ' '));
}

TEST_F(ScreenTest, OneLineBoxInRow23) {
    const std::string text = "Wasserdruck: Tabelle ohne Wasserspiegel"s.substr(0, 38);
    user_answers();
    Winert(text + '\0' + std::string(41, ' '), 80);
    ASSERT_TRUE(seen_.has_value());
    EXPECT_EQ(at(*seen_, 23, 23, 38), text);
    const std::string fill(1, "0123456789abcdef"[msk::maske.palette(18)]);
    const std::string &bg = seen_->bg.at(22);
    EXPECT_EQ(bg.substr(22, 38), std::string(38, fill[0])); // columns 23 to 60 inside the box
    EXPECT_NE(bg.substr(19, 1), fill);
    EXPECT_NE(bg.substr(62, 1), fill);
}

TEST_F(ScreenTest, WithoutAUserTheBoxesLogTheTextAndGoOn) {
    texts("635 Berechnung abgebrochen\n");
    const std::filesystem::path log = std::filesystem::current_path() / "lauf.log";
    plat::set_run_log_file(log);
    int waits = 0;
    msk::window_calls().next_event = [&](int &, int &, int &, std::string &) { return ++waits, 0; };
    Winerr(635, 635);
    Winert("Knotentabelle voll"s + '\0', 80);
    // A batch run does not wait either, even with a user at the window.
    plat::set_box_presenter(&user_);
    msk::qwmeta.wert(3) = 2;
    Winert("Stufe 3"s + '\0', 80);
    msk::qwmeta = {};
    plat::set_box_presenter(nullptr);
    plat::set_run_log_file({});
    EXPECT_EQ(waits, 0);
    std::ifstream in(log);
    std::string a, b;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, "MSGBOX|Meldung|Berechnung abgebrochen");
    EXPECT_EQ(b, "MSGBOX|Meldung|Knotentabelle voll");
    std::string c;
    std::getline(in, c);
    EXPECT_EQ(c, "MSGBOX|Meldung|Stufe 3");
    EXPECT_EQ(bench_.at(20, 23, 20), std::string(20, ' ')); // nothing left standing
}

// A batch list of 36-byte records: name, program, number, status.
std::string batch_list(int named, int done, int empty_slots = 0) {
    std::string out;
    for (int k = 0; k < named + empty_slots; ++k) {
        std::string r = k < named ? "POS-" + std::to_string(k + 1) : std::string(16, 'x');
        r.resize(16, ' ');
        r += "Q.120"
             "0001";
        r += k < done ? "fert"
                        "ig     "
                      : std::string(11, ' ');
        out += r;
    }
    return out;
}

TEST_F(ScreenTest, StatusWindowWithTheBatchProgress) {
    struct Row {
        const char *what;
        int named, done, empty_slots;
        bool list_there;
        int total, percent;
        bool frame, progress;
    };
    const Row rows[] = {
        {.what = "four, three done",
         .named = 4,
         .done = 3,
         .empty_slots = 2,
         .list_there = true,
         .total = 4,
         .percent = 50,
         .frame = true,
         .progress = true},
        {.what = "one entry",
         .named = 1,
         .done = 1,
         .empty_slots = 0,
         .list_there = true,
         .total = 1,
         .percent = 0,
         .frame = true,
         .progress = false},
        {.what = "none done",
         .named = 4,
         .done = 0,
         .empty_slots = 0,
         .list_there = true,
         .total = 4,
         .percent = 0,
         .frame = true,
         .progress = true},
        {.what = "only the first 60 count",
         .named = 70,
         .done = 70,
         .empty_slots = 0,
         .list_there = true,
         .total = 60,
         .percent = 98,
         .frame = true,
         .progress = true},
        {.what = "empty slots only",
         .named = 0,
         .done = 0,
         .empty_slots = 3,
         .list_there = true,
         .total = 0,
         .percent = 0,
         .frame = false,
         .progress = false},
        {.what = "no batch list",
         .named = 0,
         .done = 0,
         .empty_slots = 0,
         .list_there = false,
         .total = 0,
         .percent = 0,
         .frame = false,
         .progress = false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        berwcm = {};
        msk::Eas();
        std::filesystem::remove("stap");
        if (r.list_there)
            spit("stap", batch_list(r.named, r.done, r.empty_slots));
        Berwin(plat::Text<25>("Berechnung läuft ..."_cp850), "Bauphase   2 Statik");
        EXPECT_EQ(berwcm.total, r.total);
        EXPECT_EQ(berwcm.percent, r.percent);
        EXPECT_EQ(bench_.at(34, 6, 12) == " BERECHNUNG ", r.frame);
        if (r.frame) {
            EXPECT_EQ(bench_.at(21, 8, 8), "Position");
            EXPECT_EQ(bench_.at(32, 8, 18), " BAUGRUBE-NORD    ");
            EXPECT_EQ(bench_.at(21, 10, 6), "Aktion");
        }
        EXPECT_EQ(bench_.at(33, 10, 25), std::string("Berechnung läuft ..."_cp850) + "     ");
        EXPECT_EQ(bench_.at(33, 11, 25), "Bauphase   2 Statik      ");
        EXPECT_EQ(bench_.at(29, 16, 23) == " Berechnete Positionen ", r.progress);
        if (r.progress) {
            EXPECT_EQ(bench_.at(11, 18, 2), "0%");
            EXPECT_EQ(bench_.at(65, 18, 4), "100%");
            ASSERT_NE(msk::slot(11), msk::slot(8));
            // The bar fills P x 50 / 100 of its 50 cells (a stub of a few pixels at 0 %).
            const int filled = r.percent * 50 / 100;
            EXPECT_EQ(cells_in_colour(18, 14, 63, 11, 5), std::max(filled, 1));
        }
    }
}

TEST_F(ScreenTest, PlanNumbersNameTheFieldsSo) {
    spit("stap", batch_list(2, 1));
    msk::commal.planfl = 1;
    Berwin("Berechnung", "");
    EXPECT_EQ(bench_.at(21, 8, 8), "Plan Nr.");
    EXPECT_EQ(bench_.at(29, 16, 23), " Berechnete Plan Nr.   ");
}

TEST_F(ScreenTest, SecondLineAndBerwi2ChangeOnlyTheTextRows) {
    spit("stap", batch_list(4, 3));
    txtkor.status = "Berechnung läuft ..."_cp850;
    Winclr(8, 0);
    const plat::CellDump before = bench_.cells();
    Wrtext(8, "Durchgang 1 der Ankeriteration"); // 30 characters: the first 25 are shown
    Wrtext(5, "anderes Fenster");                // another window: ignored
    Wrtext(8, ""s + '\0');                       // an empty text: ignored
    const plat::CellDump after = bench_.cells();
    EXPECT_EQ(at(after, 33, 11, 25), "Durchgang 1 der Ankeriter");
    // The glyphs of the sunken fields reach into the row below them.
    for (int row = 1; row <= 25; ++row) {
        if (row < 10 || row > 12) {
            EXPECT_EQ(after.lines[static_cast<std::size_t>(row - 1)],
                      before.lines[static_cast<std::size_t>(row - 1)])
                << "row " << row;
        }
    }
    EXPECT_EQ(cells_in_colour(18, 14, 63, 11, 5), 25);
}

} // namespace
} // namespace kor::test
