// The load-transfer menu of a bindable value field: while the field is edited the binding of its
// cell is held as a copy, which the binding dialog and the window's load-transfer commands change;
// leaving the field writes the copy back into the binding table.
#include "Library/Msklib/shell/loadmenu.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/shell/fensub.h"
#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/shell/lwausg.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/vemres.h"
#include "incl/compos.h"
#include "incl/loadbind.h"
#include "incl/loadmenu.h"
#include "platform/outside/quirel.h"
#include "platform/runtime/codepage.h"
#include "platform/window/window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace msk {

namespace {

// Cuts at the first null and then trims, so a free name (a null followed by blanks) gives an empty
// text.
std::string up_to_null(std::string_view s) {
    const auto n = s.find('\0');
    return std::string(plat::trim(n == std::string_view::npos ? s : s.substr(0, n)));
}

// Items 1027 and 1028 of dialog 122 are format texts with one integer.
std::string dialog_text(int item) {
    // Without the dialog or the item the text is empty, and build_title falls back on the bare
    // number.
    const DialogResource *d = resource_dialog(window_glue().reslib, 122);
    const DialogItem *i = d ? d->item(item) : nullptr;
    return i ? plat::ansi_to_oem(i->text) : std::string();
}

void build_title(int number) {
    // The sign only chooses the text: -12 takes item 1028 and is shown as 12. Zero takes item
    // 1027.
    const std::string format = dialog_text(number < 0 ? 1028 : 1027);
    char buf[128];
    std::snprintf(buf, sizeof buf, format.empty() ? "%d" : format.c_str(), std::abs(number));
    lwdialog.title = buf;
}

void show_value(int number) {
    LwDialogSide &d = lwdialog;
    Lwwert(number, d.dialog_unit, d.store_support, d.store_load, d.store_reaction, d.factor, d.value,
           up_to_null(d.path.view()), d.shown);
}

} // namespace

// Carries the binding between the caller and the dialog's own copy: a nonzero direction copies in,
// 0 copies back. The unit goes in only, being passed by value. Loadmenu calls this on entering and
// on leaving a field, so on leaving the dialog's copy replaces what the caller held.
void Lwdlgd(int direction, std::int32_t &number, std::int16_t unit, std::int32_t &store_support,
            std::int32_t &store_load, std::int32_t &store_reaction, double &factor, double &value,
            std::int32_t &dialog1, std::int32_t &dialog2, std::int32_t &dialog3, plat::Text<260> &path,
            plat::Text<17> &pname, std::int32_t &changed) {
    LwDialogSide &d = lwdialog;
    d.working = 0;
    if (direction != 0) {
        d.number = number;
        d.unit = unit;
        d.store_support = store_support;
        d.store_load = store_load;
        d.store_reaction = store_reaction;
        d.factor = factor;
        d.value = value;
        d.dialog1 = dialog1;
        d.dialog2 = dialog2;
        d.dialog3 = dialog3;
        d.path = path;
        d.pname = pname;
        d.changed = changed;
    } else {
        number = d.number;
        store_support = d.store_support;
        store_load = d.store_load;
        store_reaction = d.store_reaction;
        factor = d.factor;
        value = d.value;
        dialog1 = d.dialog1;
        dialog2 = d.dialog2;
        dialog3 = d.dialog3;
        path = d.path;
        pname = d.pname;
        changed = d.changed;
    }
}

// Action 1 enters the field and copies its cell out; action 0 leaves it and writes the cell back,
// releases it or fills it from the source cell. The result is 1 only after such a fill. With a
// unit of 0 the cell is not touched.
int Loadmenu(int action, int support, int load, int reaction, int src_support, int src_load,
             int src_reaction) {
    LoadMenu &m = loadmenu;
    int copied = 0;
    if (m.unit != 0) {
        const long at = loadbind.slot(support, load, reaction);
        if (action == 1 && at >= 0) {
            const plat::BindRecord &c = loadbind.cells[static_cast<std::size_t>(at)];
            m.number = rec_int(c, BindField::number);
            m.store_support = rec_int(c, BindField::store_support);
            m.store_load = rec_int(c, BindField::store_load);
            m.store_reaction = rec_int(c, BindField::store_reaction);
            m.factor = rec_real(c, BindField::factor);
            m.value = rec_real(c, BindField::value);
            m.dialog1 = rec_int(c, BindField::dialog1);
            m.dialog2 = rec_int(c, BindField::dialog2);
            m.dialog3 = rec_int(c, BindField::dialog3);
            m.path = (folder_path(2) + up_to_null(loadbind.names[static_cast<std::size_t>(at)].view()))
                         .substr(0, 259) +
                     '\0';
            m.pname = std::string(compos.pname.view()) + '\0';
        }
        // On leaving, this must come before the path is shortened, since it overwrites m.path with
        // the dialog's path.
        Lwdlgd(action, m.number, m.unit, m.store_support, m.store_load, m.store_reaction, m.factor, m.value,
               m.dialog1, m.dialog2, m.dialog3, m.path, m.pname, m.changed);
        if (action == 0) {
            // The table keeps bare names, so the folder put in front on entering goes again:
            // "D:\VEMTRAX\W12\D1\STUETZE 2" becomes "STUETZE 2".
            const std::string path = up_to_null(m.path.view());
            if (const auto b = path.rfind('\\'); b != std::string::npos)
                m.path = path.substr(b + 1) + '\0';
        }
        // Both commands get state 1 only when an unbound field is entered; a bound field, and
        // leaving, give 0.
        const int state = action == 1 && m.number != 0 ? 0 : action;
        Menakt(state, 120);
        Menakt(state, 121);
        if (action == 0 && at >= 0) {
            plat::BindRecord &c = loadbind.cells[static_cast<std::size_t>(at)];
            if (m.changed != 0) {
                set_rec_int(c, BindField::number, m.number);
                set_rec_int(c, BindField::store_support, m.store_support);
                set_rec_int(c, BindField::store_load, m.store_load);
                set_rec_int(c, BindField::store_reaction, m.store_reaction);
                set_rec_real(c, BindField::factor, m.factor);
                set_rec_real(c, BindField::value, m.value);
                set_rec_int(c, BindField::dialog1, m.dialog1);
                set_rec_int(c, BindField::dialog2, m.dialog2);
                set_rec_int(c, BindField::dialog3, m.dialog3);
                loadbind.names[static_cast<std::size_t>(at)] =
                    up_to_null(m.path.view()).substr(0, 259) + '\0';
                m.changed = 0;
            }
            if (m.number != 0) {
                m.number = 0;
            } else {
                // A number of 0 releases the cell even when nothing is flagged as changed. This is
                // how answer 1021 in Lwdial, which only sets the number to 0, reaches the table.
                Lwloes(support, load, reaction);
                set_rec_int(c, BindField::store_support, 0);
                set_rec_int(c, BindField::store_load, 0);
                set_rec_int(c, BindField::store_reaction, 0);
                set_rec_real(c, BindField::factor, 0.0);
                set_rec_real(c, BindField::value, 0.0);
                set_rec_int(c, BindField::dialog1, 0);
                set_rec_int(c, BindField::dialog2, 0);
                set_rec_int(c, BindField::dialog3, 0);
            }
            const int source = Lwnumm(src_support, src_load, src_reaction);
            if (m.copy_request != 0 && src_support > 0 && src_load > 0 && src_reaction > 0 && source != 0) {
                Lwkopi(src_support, src_load, src_reaction, support, load, reaction);
                // The copy brings the source's number along, so the cell gets a free one of the
                // same sign: with the source at 1 and no other positive number in use, it becomes
                // 2.
                set_rec_int(c, BindField::number, lowest_free_binding(source));
                copied = 1;
            }
        }
    }
    // Cleared on each call, on entering too, so a request has to be set while the field is open.
    m.copy_request = 0;
    return copied;
}

// Returns 1 for a handled message, else 0. `result` is the answer for Lwdial: 1 keeps the binding,
// 0 takes it away.
int Lwdlgp(int /*window*/, int message, int word, long parameter, int &result) {
    LwDialogSide &d = lwdialog;
    if (message == kDialogInit) {
        // The address of Lwdial's number: later commands read and change it through this pointer.
        d.caller = reinterpret_cast<std::int32_t *>(parameter);
        d.dialog_unit = d.unit;
        const int number = d.caller ? *d.caller : 0;
        build_title(number);
        show_value(number);
        return 1;
    }
    if (message == kDialogClose) {
        result = 1;
        return 1;
    }
    if (message != kDialogCommand)
        return 0;
    if (word == 1) {
        result = 1;
        return 1;
    }
    if (word == 1021) {
        result = 0;
        return 1;
    }
    if (word != 1020 || d.caller == nullptr)
        return 0;
    // The dialog works on copies of the number and the texts. Without a change the caller's number
    // and d.path stay; pname is not taken over in either case.
    d.working = *d.caller;
    std::string path = up_to_null(d.path.view());
    std::string pname = up_to_null(d.pname.view());
    d.changed =
        plat::DoModalLoadTransferDialog(d.working, d.unit, d.store_support, d.store_load, d.store_reaction,
                                        d.factor, d.value, d.dialog1, d.dialog2, d.dialog3, path, pname);
    if (d.changed != 0) {
        d.path = path.substr(0, 259) + '\0';
        // Each sign has its own numbering, so -2 turned positive gets the lowest free positive
        // number, while an unchanged sign keeps its number. d.number must follow, or Lwdlgd would
        // bring back the old one.
        if (d.working != 0 && *d.caller != 0 && (d.working < 0) != (*d.caller < 0)) {
            *d.caller = lowest_free_binding(d.working < 0 ? -1 : 1);
            build_title(*d.caller);
            d.number = *d.caller;
        }
        show_value(*d.caller);
    }
    return 1;
}

// Runs the dialog as a series of panels answered through Lwdlgp. Without a window only the set-up
// runs and the binding stays.
void Lwdial(std::int32_t &number) {
    LwDialogSide &d = lwdialog;
    d.working = number;
    int result = 1;
    Lwdlgp(0, kDialogInit, 0, reinterpret_cast<long>(&number), result);
    if (plat::has_current_window()) {
        for (bool open = true; open;) {
            // Built anew on each pass, since command 1020 may have changed the title and the value
            // text.
            plat::PanelContent panel = dialog_panel(window_glue().reslib, 122, 0);
            panel.caption = std::string(d.title.trimmed());
            panel.lines = {std::string(d.shown.trimmed())};
            const int chosen = plat::current_window().show_panel(panel);
            const int word = chosen == 2 ? 1 : chosen; // the close button is OK
            open = !(word == 1 || word == 1021 || chosen <= 0);
            if (chosen <= 0)
                result = 1;
            else
                Lwdlgp(0, kDialogCommand, word, 0, result);
        }
    }
    // The pointer refers to this call's argument and must not outlive it.
    d.caller = nullptr;
    if (result == 0) {
        // The dialog's copy is set to 0 too, because Lwdlgd brings that one back when the field is
        // left.
        number = 0;
        d.number = 0;
    }
}

int load_transfer_dialog(int &value) {
    LoadMenu &m = loadmenu;
    std::string path(m.path.trimmed());
    if (const auto n = path.find('\0'); n != std::string::npos)
        path.resize(n);
    // Loadmenu leaves the name without its folder when a field is left; the dialog is given a full
    // path.
    if (path.find('\\') == std::string::npos)
        path = folder_path(2) + path;
    // A copy, so that m.number stays when the dialog changes nothing.
    int number = m.number;
    std::string pname(compos.pname.trimmed());
    if (plat::DoModalLoadTransferDialog(number, m.unit, m.store_support, m.store_load, m.store_reaction,
                                        m.factor, m.value, m.dialog1, m.dialog2, m.dialog3, path, pname) == 0)
        return 0;
    // Only the sign of the dialog's number counts: with -1 taken, a negative choice becomes -2.
    // The return value tells the kind, and 0 that nothing was chosen.
    value = lowest_free_binding(number);
    m.number = value;
    m.path = path.substr(0, 259) + '\0';
    m.changed = 1;
    return number < 0 ? -1 : 1;
}

} // namespace msk
