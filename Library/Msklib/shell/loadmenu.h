// The load-transfer menu and the binding dialog of a bindable value field: the copy of the cell's
// binding while the field is edited, the two menu items, the dialog that shows the bound value and
// changes the binding through the load-transfer dialog, and the copy of a neighbouring binding.
#pragma once

#include "platform/runtime/text.h"

#include <cstdint>

namespace msk {

// The dialog side's exchange copy of the binding (the table side is the block loadmenu).
struct LwDialogSide {
    std::int32_t number = 0;
    std::int16_t unit = 0;
    std::int32_t store_support = 0, store_load = 0, store_reaction = 0;
    double factor = 0.0, value = 0.0;
    std::int32_t dialog1 = 0, dialog2 = 0, dialog3 = 0;
    plat::Text<260> path;
    plat::Text<17> pname;
    std::int32_t changed = 0;
    std::int32_t working = 0;       // the number handed to the load-transfer dialog
    std::int32_t *caller = nullptr; // the caller's binding number while dialog 122 is open
    std::int16_t dialog_unit = 0;   // the unit kind taken when the dialog opened
    plat::Text<80> title;           // the dialog's title as last built
    plat::Text<64> shown;           // the value text of item 1025
};
extern LwDialogSide lwdialog;

// Field entered (action 1) or left (0) for the cell (support, load, reaction); the source cell is
// the one whose binding the take-the-default key copies. 1 when a binding was copied, else 0.
int Loadmenu(int action, int support, int load, int reaction, int src_support, int src_load,
             int src_reaction);
// Moves the binding between the table side and the dialog side: direction nonzero to the dialog
// side (the unit kind too), 0 back. The working number is cleared first.
void Lwdlgd(int direction, std::int32_t &number, std::int16_t unit, std::int32_t &store_support,
            std::int32_t &store_load, std::int32_t &store_reaction, double &factor, double &value,
            std::int32_t &dialog1, std::int32_t &dialog2, std::int32_t &dialog3, plat::Text<260> &path,
            plat::Text<17> &pname, std::int32_t &changed);
// Runs dialog 122 for the binding number; ending it with "Lösen" (0) makes the number 0.
void Lwdial(std::int32_t &number);
// The window's load-transfer dialog on the field's copy of its binding: a chosen binding marks the
// copy changed and gets the lowest free number of its kind, which `value` returns. Result -1 stored,
// 1 linked, 0 nothing chosen.
int load_transfer_dialog(int &value);
// The dialog procedure of dialog 122: kDialogInit, or kDialogCommand with the button number in
// word. Returns 1 when it handled the message; `result` is set when the dialog ends (1 or 0).
inline constexpr int kDialogInit = 0x110, kDialogCommand = 0x111, kDialogClose = 0x10;
int Lwdlgp(int window, int message, int word, long parameter, int &result);

} // namespace msk
