// The screen fit: from the height of the screen it picks a screen-size class and, when that is below
// the configured one, writes the class and its window size into "vemtrax.ini" and its graphics window
// and scale into lines 3 and 4 of "bconf". It only ever lowers the class.
#include "iniqwwin.h"
#include "profile.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/replace_file.h"
#include "platform/window/window.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace msk {
namespace {

const ScreenClass classes[] = {
    {0, 640, 350, "0 349 639 0", "   0.729"},
    {1, 640, 475, "0 474 639 0", "   0.989"},
    {2, 800, 600, "0 599 799 0", "   1.000"},
    {3, 960, 750, "0 749 959 0", "   1.042"},
};

std::string pad80(std::string s) {
    s.resize(80, ' ');
    return s;
}

// Reads the 35 lines of "bconf", puts the class's texts into lines 3 and 4 and writes the lines back,
// each up to its last non-blank character. A missing file is reported and left alone; a short one
// gets blank lines, so nothing of it is lost. The new file replaces the old only when complete.
void rewrite_bconf(const ScreenClass &c) {
    const std::string path = bconf_host_path();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        plat::message_box("Die Datei bconf fehlt im aktuellen Ordner; die Bildschirmklasse wurde nur in "
                          "vemtrax.ini angepasst.",
                          "Bildschirm", plat::BoxIcon::Warning);
        return;
    }
    std::vector<std::string> lines;
    std::string l;
    while (static_cast<int>(lines.size()) < 35 && std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        lines.push_back(pad80(l));
    }
    std::string rest; // lines after the 35th stay as they are
    for (std::string more; std::getline(in, more);)
        rest += more + "\n";
    in.close();
    lines.resize(35, std::string(80, ' '));
    lines[2] = pad80(c.window_text);
    lines[3] = pad80(c.scale_text);
    std::string bytes;
    for (const auto &line : lines)
        bytes += std::string(std::string_view(line).substr(0, plat::len_trim(line))) + "\r\n";
    bytes += rest;
    if (const int st = plat::replace_file(path, bytes))
        plat::message_box("Die Datei bconf kann nicht geschrieben werden (" + plat::channel_status_text(st) +
                              "); sie bleibt, wie sie war.",
                          "Bildschirm");
}

} // namespace

std::optional<ScreenClass> screen_class_for_height(int h) {
    switch (h) {
    case 480:
        return classes[0];
    case 600:
        return classes[1];
    case 768:
        return classes[2];
    case 864:
    case 1024:
        return classes[3];
    default:
        return std::nullopt;
    }
}

std::string bconf_host_path() {
    std::filesystem::path host;
    if (plat::map_legacy_path("bconf", host) == 0)
        return host.string();
    return "bconf";
}

void Aufloe() {
    const int height = plat::current_window().screen_height();
    const int configured = profile_int("vemtrax.ini", "Graphic", "Res", 0);
    const auto c = screen_class_for_height(height);
    if (!c || c->res >= configured)
        return;
    const std::string w = std::to_string(c->width), h = std::to_string(c->height);
    profile_write("vemtrax.ini", "Graphic", "Res", std::to_string(c->res));
    profile_write("vemtrax.ini", "Graphic", "xpixels", w);
    profile_write("vemtrax.ini", "Graphic", "x", w);
    profile_write("vemtrax.ini", "Graphic", "ypixels", h);
    profile_write("vemtrax.ini", "Graphic", "y", h);
    rewrite_bconf(*c);
}

} // namespace msk
