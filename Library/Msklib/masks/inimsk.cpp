// Start of the mask library: reads the palette, the mouse switch and the mouse position from the
// settings file "BCONF" of the current folder, sets up the screen state and draws the empty mask
// screen with its status bar.
#include "Library/Msklib/masks/inimsk.h"

#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/field_list.h"
#include "Library/Msklib/masks/screen_class.h"
#include "Library/Msklib/shell/iniqwwin.h"
#include "incl/maske.h"
#include "incl/mskcom.h"
#include "incl/vem_mqw.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "platform/runtime/replace_file.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace msk {
namespace {

[[noreturn]] void bconf_fails(const std::string &why) {
    const std::string text = "Einstellungsdatei BCONF: " + why;
    plat::message_box(text, "Fehler");
    throw plat::ProgramEnd(1, "", text);
}

// "BCONF" in the current folder, whatever the case of its name.
std::filesystem::path find_bconf() {
    std::error_code ec;
    const auto hit = plat::find_in_folder(".", "BCONF");
    return hit && std::filesystem::is_regular_file(*hit, ec) ? hit->filename() : std::filesystem::path();
}

std::vector<std::string> read_lines(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Next integer word of a line from pos, as Lmrbco reads it; false when there is none or it is no
// integer.
bool next_int(const std::string &line, int &pos, int &value) {
    const int n = static_cast<int>(line.size());
    while (pos <= n && line[static_cast<std::size_t>(pos - 1)] == ' ')
        ++pos;
    if (pos > n)
        return false;
    int end = pos;
    while (end <= n && line[static_cast<std::size_t>(end - 1)] != ' ')
        ++end;
    const std::string word =
        line.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(end - pos));
    std::size_t k = (word[0] == '-' || word[0] == '+') ? 1 : 0;
    if (k == word.size() || word.size() > 9)
        return false;
    for (std::size_t i = k; i < word.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(word[i])))
            return false;
    value = std::stoi(word);
    pos = end;
    return true;
}

} // namespace

void Inimsk(int mode) {
    mskcom.start_mode = mode;
    const std::filesystem::path file = find_bconf();
    if (file.empty())
        bconf_fails("Datei nicht vorhanden");
    const std::vector<std::string> lines = read_lines(file);
    if (lines.size() < 32)
        bconf_fails("Zeile " + std::to_string(lines.size() + 1) + " fehlt");

    // The text area from the window settings; a run without them keeps the sizes set before (the
    // screen class of set_screen_class), since a screen of no pixels shows nothing.
    int left = 0, bottom = 0, right = 0, top = 0;
    pixels(left, bottom, right, top);
    if (right > 0 && bottom > 0) {
        maske.xmin = left;
        maske.ymax = bottom;
        maske.xmax = right;
        maske.ymin = top;
        Pixelx(vem_mqw.pixelx);
        Pixely(vem_mqw.pixely);
        Zellbx(vem_mqw.zellbx);
        Zellhy(vem_mqw.zellhy);
        Randlx(vem_mqw.randlx);
        Randoy(vem_mqw.randoy);
    }
    apply_screen_geometry();
    vem_mqw.fontsel = 2;
    vem_mqw.linegr = 0;
    vem_mqw.saving = 0;
    plat::get_name(vem_mqw.user);

    int pos = 1;
    for (int s = 1; s <= 19; ++s) {
        int v = 0;
        if (!next_int(lines[18], pos, v))
            bconf_fails("Zeile 19 (Farben) nicht lesbar");
        maske.palette(s) = v;
    }
    {
        const std::string f = lines[19].substr(0, 4);
        int p = 1, v = 0;
        if (f.find_first_not_of(' ') == std::string::npos)
            v = 0; // a blank field reads as 0
        else if (!next_int(f, p, v))
            bconf_fails("Zeile 20 (Maus) nicht lesbar");
        maske.mouse_switch = v;
    }
    pos = 1;
    if (!next_int(lines[31], pos, maske.mouse_x) || !next_int(lines[31], pos, maske.mouse_y))
        bconf_fails("Zeile 32 (Mausposition) nicht lesbar");

    list_close();
    if (maske.mouse_switch == 0)
        maske.mouse_switch = 1;
    maske.rows = 25;
    maske.state = 1;
    if (maske.mouse_button != -2)
        maske.mouse_button = -1;
    maske.clock_mode = 0;
    maske.filter.fill(255);
    Eas();
    maske.mouse_marker = 0;
}

} // namespace msk
