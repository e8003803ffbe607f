// Window set-up of a program: fits the window to the screen, sizes the drawing surface, gives the
// frame its title and menu from the resource library, subclasses the windows, selects the text font
// of the screen class and starts the 500 ms clock. Holds the window block.
#include "iniqwwin.h"
#include "Library/Msklib/program_hand_ins.h"
#include "fensub.h"
#include "openan.h"
#include "profile.h"
#include "vemres.h"

#include "incl/qwmeta.h"
#include "incl/vem_mqw.h"
#include "platform/outside/tessal.h"
#include "platform/window/window.h"

#include <algorithm>

namespace msk {

namespace {

// Frame metrics of the window layer: border, caption and menu bar heights in pixels.
constexpr int kFrameBorder = 3, kCaptionHeight = 19, kMenuHeight = 19;

std::string until_null(std::string_view s, std::size_t max) {
    s = s.substr(0, std::min(s.size(), max));
    auto end = s.find('\0');
    return std::string(end == std::string_view::npos ? s : s.substr(0, end));
}

int program_number(const plat::Text<5> &code) {
    int n = 0;
    for (int i = 3; i <= 5; ++i) {
        const char c = code.at(i);
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

const char *font_section(int res) {
    switch (res) {
    case 1:
        return "VGAFont";
    case 2:
        return "SVGAFont";
    case 3:
        return "XRESFont";
    case 4:
        return "ZRESFont";
    default:
        return "EGAFont";
    }
}

void iniqwwin(std::string_view caption, const plat::Text<5> &program_code) {
    plat::Window &w = plat::current_window();
    // 1-2. Screen fit, then the class and size it leaves.
    Aufloe();
    vem_mqw.res = profile_int("vemtrax.ini", "Graphic", "Res", 0);
    Pixelx(vem_mqw.xpixels);
    Pixely(vem_mqw.ypixels);
    const int xp = vem_mqw.xpixels, yp = vem_mqw.ypixels;

    // 3. Drawing surface; its cells and the text area follow "x" and "y".
    plat::Surface &s = w.surface();
    s.resize(std::max(xp, 1), std::max(yp, 1));
    int zb = 0, zh = 0, rl = 0, ro = 0, left = 0, bottom = 0, right = 0, top = 0;
    Zellbx(zb);
    Zellhy(zh);
    Randlx(rl);
    Randoy(ro);
    pixels(left, bottom, right, top);
    s.set_cell_size(std::max(zb, 1), std::max(zh, 1));
    w.set_text_area({rl, ro, std::max(right + 1, 1), std::max(bottom + 1, 1), 80, 25});

    // 4. Handles and resource library.
    if (vem_mqw.frame == 0) {
        vem_mqw.frame = 1;
        vem_mqw.child = 2;
    }
    if (vem_mqw.reslib == 0)
        vem_mqw.reslib = load_resource_library("vem_res.dll");

    // 5. Titles.
    if (vem_mqw.reslib != 0)
        w.set_frame_title(resource_string(vem_mqw.reslib, 4000, 80));
    w.set_child_title(until_null(caption, 41));

    // 7. Frame size and position: centred, at least at 0.
    const int fw = 2 * kFrameBorder + xp;
    const int fh = 2 * kFrameBorder + kCaptionHeight + kMenuHeight + yp;
    plat::Window::Placement p;
    p.width = fw;
    p.height = fh;
    p.x = std::max(0, (w.screen_width() - fw) / 2);
    p.y = std::max(0, (w.screen_height() - fh) / 2);

    // 8. Light grey surface.
    s.set_rgb({192, 192, 192});
    s.fill_rect(0, 0, xp, yp);

    // 10. A batch print run of a program started with one argument opens the list dialog instead.
    const std::vector<std::string> &args = program_hand_ins().arguments;
    const int number = program_number(program_code);
    if (qwmeta.druck == 1 && args.size() == 1 && number != 90) {
        std::string arg = args[0].substr(0, std::min<std::size_t>(args[0].size(), 30));
        arg.push_back('\0');
        arg.resize(17, '\0');
        const std::string digits(program_code.sub(3, 5));
        plat::Create_Listen_der_Eingabe_Dialog(digits, arg);
    } else {
        p.shown = true;
        w.place_frame(p);
    }

    // 11. Program menu.
    if (vem_mqw.reslib != 0) {
        if (auto m = resource_menu(vem_mqw.reslib, 102)) {
            w.set_menu(std::move(m));
            vem_mqw.menu = 102;
        }
    }

    // 12. Subclassing, after dropping the handles an earlier Ldresw stored.
    window_glue().frame = 0;
    std::string folder = folder_path(2);
    folder.push_back('\0');
    plat::Text<6> code6(program_code.view());
    code6.at(6) = '\0';
    Fensub(vem_mqw.frame, vem_mqw.child, vem_mqw.reslib, vem_mqw.menu, xp, yp, vem_mqw.res, code6, folder);

    // 13. Text font of the class; in class 2 a font that cannot be selected is tried at height 18.
    plat::Text<20> font(
        profile_string("vemtrax.ini", font_section(vem_mqw.res), "Font_32", "t'Terminal'h8w8b"));
    int selected = s.select_font(font.trimmed());
    if (selected < 0 && vem_mqw.res == 2) {
        font.set_sub(13, 14, "18");
        selected = s.select_font(font.trimmed());
    }
    for (int i = 1; i <= 3; ++i)
        vem_mqw.font(i) = font;
    vem_mqw.oemfont = font.at(3);

    // 14. Clock.
    w.set_timer(plat::kClockTick, 500);
    vem_mqw.timer = plat::kClockTick;
}

void release_program_window() {
    if (plat::has_current_window())
        plat::current_window().kill_timer(plat::kClockTick);
    vem_mqw.timer = 0;
    if (vem_mqw.reslib != 0)
        free_resource_library(vem_mqw.reslib);
    vem_mqw.reslib = 0;
}

} // namespace msk
