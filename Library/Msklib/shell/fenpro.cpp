// Frame window procedure: carries out the commands of the program menu (help, calculator, about box,
// clipboard, project and load-transfer dialogs) or turns them into events for the worker. Closing
// the frame is an Escape for the program, never an immediate end.
#include "fensub.h"
#include "loadbind.h"
#include "loadmenu.h"
#include "profile.h"
#include "projak.h"
#include "vemres.h"

#include "platform/runtime/codepage.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/message.h"

#include <cstdlib>

namespace msk {

using namespace plat::literals;
namespace {

using plat::WindowEvent;

// Boxes of the window commands go through the message hook and into the window's transcript.
void box(const std::string &text, const std::string &caption, plat::BoxIcon icon = plat::BoxIcon::Error) {
    plat::current_window().note("MSGBOX|" + caption + "|" + text);
    plat::message_box(text, caption, icon);
}

long previous(const plat::WinMsg &msg) {
    const auto &p = window_glue().previous_frame;
    return p ? p(msg) : 0;
}

// Help files lie in the help folder, key "helpRoot" of [pfade] in "vemtrax.ini".
std::string help_folder() {
    return profile_string("vemtrax.ini", "pfade", "helpRoot", "DeFaUlT");
}

// There is no help viewer on this platform: the run log and the window's transcript say which help
// file was asked for.
void show_help(const std::string &file) {
    const std::string line = "HILFE|" + file;
    plat::run_log(line);
    plat::current_window().note(line);
}

// Copy: the line text goes to the clipboard as ANSI text, so that other programs read its umlauts.
void copy_line() {
    plat::Window &w = plat::current_window();
    std::string text;
    {
        WindowGlue &g = window_glue();
        std::lock_guard lock(g.mutex);
        text = std::string(g.line_text.view());
    }
    // The line up to a null, without the blanks that pad the field.
    auto end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    text.resize(plat::len_trim(text));
    text = plat::oem_to_ansi(text);
    plat::Clipboard &cb = w.clipboard();
    if (!cb.open() || !cb.set_text(text))
        box("Otvorenie Clipboardu", "CHYBA !!!");
}

void paste_line() {
    plat::Window &w = plat::current_window();
    plat::Clipboard &cb = w.clipboard();
    if (!cb.open())
        return;
    auto text = cb.text();
    if (!text)
        return; // nothing that is text
    WindowEvent e;
    e.key_code1 = 13;
    e.event_code = -99;
    e.origin = 110;
    e.has_line_text = true;
    e.line_text = text->substr(0, 80);
    w.events().push(e);
}

char drive_letter(const ProjectShown &p) {
    return p.drive.empty() ? ' ' : p.drive[0];
}

// The project dialog: a project other than the current one becomes current, unless the switch is
// locked.
void project_command() {
    ProjectShown chosen;
    if (Projdl(chosen) != 1 || chosen.drive.empty())
        return;
    if (window_glue().switch_lock != 0)
        return;
    ProjectShown now;
    Projnm(window_glue().project_folder, now.drive, now.name, now.number);
    const char drive = drive_letter(chosen);
    if (drive == drive_letter(now) && chosen.number == now.number)
        return;
    std::string name;
    Namlis(drive, chosen.number, name);
    Namprw(std::string(1, drive) + ":", plat::Text<38>(name.substr(0, 38)), chosen.number);
    post_event(27, 0, 20112, 119);
}

void load_transfer_command() {
    plat::Window &w = plat::current_window();
    w.note("CURSOR|warten");
    int value = 0;
    const int result = load_transfer_dialog(value);
    w.note("CURSOR|pfeil");
    if (result == 0)
        return;
    std::pair<int, int> numbers{1, 1}; // the lowest free binding numbers of the position
    Lwnrfr(numbers.first, numbers.second);
    WindowEvent e;
    e.key_code1 = 13;
    if (result < 0) {
        e.event_code = -89;
        e.origin = 120;
        e.transfer_value = value < 0 ? value : -numbers.first;
    } else {
        e.event_code = -88;
        e.origin = 121;
        e.transfer_value = value > 0 ? value : numbers.second;
    }
    w.events().push(e);
}

int program_number() {
    const auto code = window_glue().program_code.view();
    int n = 0;
    for (std::size_t i = 2; i < 5 && i < code.size(); ++i) {
        if (code[i] < '0' || code[i] > '9')
            return 0;
        n = n * 10 + (code[i] - '0');
    }
    return n;
}

} // namespace

long Fenpro(const plat::WinMsg &msg) {
    plat::Window &w = plat::current_window();
    if (msg.msg == plat::kMsgSysCommand) {
        if (msg.wparam == plat::kSysClose) {
            post_event(27, 0, 1, static_cast<int>(plat::kSysClose));
            return 0;
        }
        if (msg.wparam == plat::kSysRestore) {
            plat::Arr<int, 7> states;
            Mnsave(window_glue().menu, states);
            const long r = previous(msg);
            if (auto m = resource_menu(window_glue().reslib, 102)) {
                w.set_menu(std::move(m));
                Mnrest(window_glue().menu, states);
            }
            return r;
        }
        return previous(msg);
    }
    if (msg.msg != plat::kMsgCommand)
        return previous(msg);
    switch (static_cast<int>(msg.wparam)) {
    case 108:
        post_event(27, 0, 1, 108);
        return 0;
    case 109:
        copy_line();
        return 0;
    case 110:
        paste_line();
        return 0;
    case 111:
        post_event(59, 112, 3, 111);
        return 0;
    case 112:
        show_help(help_folder() + "\\onld0012.hlp");
        return 0;
    case 113:
        // There is no calculator program on this platform.
        w.note("RECHNER");
        box(std::string("Der Rechner ist nicht verfügbar."_cp850), "Rechner", plat::BoxIcon::Info);
        return 0;
    case 115: {
        const std::string folder = help_folder();
        const std::string code(window_glue().program_code.sub(1, 5));
        const std::string name =
            profile_string(folder + "\\helptrax.ini", std::string_view(code).substr(0, plat::len_trim(code)),
                           "name", "onld0000.hlp");
        show_help(folder + "\\" + name);
        return 0;
    }
    case 118:
        post_event(0, 0, 20113, 118);
        return 0;
    case 119:
        project_command();
        return 0;
    case 120:
        load_transfer_command();
        return 0;
    case 124:
        show_help(help_folder() + "\\Onld0104.hlp");
        return 0;
    case 126:
        show_help(help_folder() + "\\onld0011.hlp");
        return 0;
    case 127:
        w.show_panel(dialog_panel(window_glue().reslib, 103, program_number() - 64));
        return 0;
    default:
        return previous(msg);
    }
}

} // namespace msk
