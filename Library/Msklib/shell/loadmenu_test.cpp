// The load-transfer menu of a bindable field: the two menu items on entering a bound and an unbound
// cell, the copy of a neighbour's binding with a fresh number of its sign, the dialog's "Lösen"
// that unbinds the value when the field is left, and an unbindable field that touches nothing.
#include "Library/Msklib/shell/loadmenu.h"

#include "Library/Msklib/blocks.h"
#include "Library/Msklib/masks/window_calls.h"
#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/testing/shell_testing.h"
#include "incl/loadbind.h"
#include "incl/loadmenu.h"

#include <map>

using namespace msk;

namespace {

class LoadMenuTest : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        fresh_table();
        window_calls().menu_enable = [this](int id, bool on) { menu_[id] = on; };
    }
    // Three unbound cells (supports 1 to 3).
    static void fresh_table() {
        loadbind = LoadBind{};
        loadbind.supports = 3;
        loadbind.loads = 1;
        loadbind.reactions = 1;
        loadbind.allocated = true;
        loadbind.cells.assign(3, plat::BindRecord{});
        loadbind.names.assign(3, plat::Text<260>());
        loadbind.words.assign(3, 0);
        loadmenu = LoadMenu{};
        lwdialog = LwDialogSide{};
    }
    static void bind(int s, int number, double factor) {
        auto &c = loadbind.cells[static_cast<std::size_t>(s - 1)];
        set_rec_int(c, BindField::number, number);
        set_rec_int(c, BindField::store_reaction, 1);
        set_rec_real(c, BindField::factor, factor);
        loadbind.names[static_cast<std::size_t>(s - 1)] = std::string("dat0002") + '\0';
    }
    std::map<int, bool> menu_;
};

TEST_F(LoadMenuTest, MenuItemsFollowTheCellsBinding) {
    loadmenu.unit = 1;
    bind(2, 1, 1.0);
    Loadmenu(1, 1, 1, 1, 0, 0, 0);
    EXPECT_TRUE(menu_[120] && menu_[121]) << "an unbound field offers the load transfer";
    Loadmenu(0, 1, 1, 1, 0, 0, 0);
    EXPECT_FALSE(menu_[120] || menu_[121]) << "greyed after leaving";
    Loadmenu(1, 2, 1, 1, 0, 0, 0);
    EXPECT_FALSE(menu_[120] || menu_[121]) << "a bound field has its binding dialog instead";
    EXPECT_EQ(loadmenu.path.view().substr(0, 25), "D:\\VEMTRAX\\W12\\D1\\dat0002");
    Loadmenu(0, 2, 1, 1, 0, 0, 0);
    EXPECT_EQ(Lwnumm(2, 1, 1), 1) << "leaving keeps the binding";
}

TEST_F(LoadMenuTest, TakeTheDefaultKeyCopiesTheNeighboursBinding) {
    struct Case {
        int source_number;
        int taken; // numbers in use besides the source
        int expected;
    };
    const Case cases[] = {
        {.source_number = 1, .taken = 2, .expected = 3},    // positive: the lowest free positive
        {.source_number = -1, .taken = -2, .expected = -3}, // negative: the lowest free negative
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source_number);
        fresh_table();
        loadmenu.unit = 2;
        bind(1, c.source_number, 2.5);
        bind(3, c.taken, 1.0);
        Loadmenu(1, 2, 1, 1, 1, 1, 1);
        loadmenu.copy_request = 1;
        EXPECT_EQ(Loadmenu(0, 2, 1, 1, 1, 1, 1), 1);
        EXPECT_EQ(Lwnumm(2, 1, 1), c.expected);
        EXPECT_EQ(rec_real(loadbind.cells[1], BindField::factor), 2.5);
        EXPECT_EQ(loadmenu.copy_request, 0);
    }
    fresh_table();
    loadmenu.unit = 2;
    bind(1, 1, 2.5);
    Loadmenu(1, 2, 1, 1, 1, 1, 1);
    EXPECT_EQ(Loadmenu(0, 2, 1, 1, 1, 1, 1), 0) << "no copy without the key";
    EXPECT_EQ(Lwnumm(2, 1, 1), 0);
}

TEST_F(LoadMenuTest, DialogsUnbindButtonUnbindsWhenTheFieldIsLeft) {
    loadmenu.unit = 1;
    bind(2, 4, 1.0);
    Loadmenu(1, 2, 1, 1, 0, 0, 0);
    std::int32_t number = loadmenu.number;
    int result = -1;
    Lwdlgp(0, kDialogInit, 0, reinterpret_cast<long>(&number), result);
    EXPECT_EQ(Lwdlgp(0, kDialogCommand, 1021, 0, result), 1);
    EXPECT_EQ(result, 0) << "Lösen ends the dialog with 0";
    // What Lwdial then does with the result 0: the number and the exchange copy become 0.
    number = 0;
    lwdialog.number = 0;
    Loadmenu(0, 2, 1, 1, 0, 0, 0);
    EXPECT_EQ(Lwnumm(2, 1, 1), 0);
}

TEST_F(LoadMenuTest, UnbindableFieldTouchesNothing) {
    bind(2, 4, 1.0);
    loadmenu.copy_request = 1;
    EXPECT_EQ(Loadmenu(1, 2, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(Loadmenu(0, 2, 1, 1, 0, 0, 0), 0);
    EXPECT_TRUE(menu_.empty());
    EXPECT_EQ(Lwnumm(2, 1, 1), 4);
    EXPECT_EQ(loadmenu.copy_request, 0);
}

// The framework's reset leaves no binding of the last edit in the dialog's copy: a program or case
// that follows starts with none.
TEST_F(LoadMenuTest, ResetForgetsTheDialogsCopyOfTheBinding) {
    std::int32_t number = 7;
    lwdialog.number = 7;
    lwdialog.factor = 1.5;
    lwdialog.caller = &number;
    lwdialog.path = std::string("prj\\dat0002") + '\0';
    lwdialog.title = "Lastweiterleitung";
    msk::reset_msklib_state();
    EXPECT_EQ(lwdialog.number, 0);
    EXPECT_EQ(lwdialog.factor, 0.0);
    EXPECT_EQ(lwdialog.caller, nullptr);
    EXPECT_EQ(lwdialog.path.trimmed(), "");
    EXPECT_EQ(lwdialog.title.trimmed(), "");
}

} // namespace
