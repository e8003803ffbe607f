// The defaults of the framework's seam: the project dialog, the load-transfer dialog, the binding
// dialog and binding numbers, the help finder and the input-lists dialog are the shell's own; the list
// opening, help and the load mask are installed by masks/field_list.cpp.
#include "Library/Msklib/pending_parts.h"

#include "Library/Msklib/masks/field_list.h"
#include "Library/Msklib/shell/fensub.h"
#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/shell/loadmenu.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/projak.h"
#include "incl/compos.h"
#include "incl/loadmenu.h"
#include "platform/outside/quirel.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/message.h"
#include "platform/window/window.h"

namespace msk {
namespace {

// The load-transfer dialog on the binding dialog's copy: a chosen binding marks the copy changed and
// gets the lowest free number of its kind. Result -1 stored, 1 linked, 0 nothing chosen.
int transfer_dialog(int &value) {
    auto &m = loadmenu;
    std::string path(m.path.trimmed());
    if (const auto n = path.find('\0'); n != std::string::npos)
        path.resize(n);
    if (path.find('\\') == std::string::npos)
        path = folder_path(2) + path;
    int number = m.number;
    std::string pname(compos.pname.trimmed());
    if (plat::DoModalLoadTransferDialog(number, m.unit, m.store_support, m.store_load, m.store_reaction,
                                        m.factor, m.value, m.dialog1, m.dialog2, m.dialog3, path, pname) == 0)
        return 0;
    int negative = 1, positive = 1;
    Lwnrfr(negative, positive);
    value = number < 0 ? -negative : positive;
    m.number = value;
    m.path = path.substr(0, 259) + '\0';
    m.changed = 1;
    return number < 0 ? -1 : 1;
}

PendingParts defaults() {
    PendingParts h;
    h.ippa = [] {};
    h.help = [] {};
    h.load_mask = [](std::string &) { return 0; };
    install_list_parts(h);
    // The binding number of the field being edited is the load-transfer menu's copy of its cell.
    h.transfer_request = []() -> int & { return loadmenu.number; };
    h.lwdial = [] { Lwdial(loadmenu.number); };
    h.lwnrfr = [](int sign) {
        int negative = 1, positive = 1;
        Lwnrfr(negative, positive);
        return sign < 0 ? -negative : positive;
    };
    h.binding_numbers = [] {
        int negative = 1, positive = 1;
        Lwnrfr(negative, positive);
        return std::pair<int, int>{negative, positive};
    };
    // The help finder of the platform: there is none, so the run says which file was asked for.
    h.show_help = [](const std::string &file) {
        const std::string line = "HILFE|" + file;
        plat::run_log(line);
        if (plat::has_current_window())
            plat::current_window().note(line);
    };
    h.list_dialog = [](const std::string &number, const std::string &argument) {
        plat::Create_Listen_der_Eingabe_Dialog(number, argument);
    };
    h.load_transfer_dialog = [](int &value) { return transfer_dialog(value); };
    h.project_dialog = [](ProjectChoice &chosen) {
        ProjectShown shown;
        if (Projdl(shown) != 1 || shown.drive.empty())
            return false;
        chosen = {shown.drive[0], shown.number};
        return true;
    };
    h.current_project = [] {
        ProjectShown now;
        Projnm(window_glue().project_folder, now.drive, now.name, now.number);
        return ProjectChoice{now.drive.empty() ? ' ' : now.drive[0], now.number};
    };
    h.write_project = [](const ProjectChoice &p) {
        std::string name;
        Namlis(p.drive, p.number, name);
        Namprw(std::string(1, p.drive) + ":", plat::Text<38>(name.substr(0, 38)), p.number);
    };
    return h;
}

PendingParts &the_parts() {
    static PendingParts h = defaults();
    return h;
}

} // namespace

PendingParts &pending_parts() {
    return the_parts();
}

void reset_pending_parts() {
    the_parts() = defaults();
}

} // namespace msk
