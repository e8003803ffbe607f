// The load mask. Stage "L  " offers the positions of the project whose results match the field's
// take-over filter, stage "LL" the lines of the chosen position's result summary "DATxxxx.007"
// that match the list code; choosing a line puts its value into the field. The position list is
// built once and then only counted again against the filter of the next field. A project file
// that is missing or damaged offers nothing, with a beep, instead of ending the program.
#include "Library/Msklib/masks/lmlast.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmpula.h"
#include "Library/Msklib/shell/openan.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "incl/mskrun.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace msk {

namespace {

constexpr int kPageSlots = 20;
constexpr int kTaken = 10; // items shown at a time

// Opens an existing file of the project on a channel; false when it is not there or unreadable.
bool open_old(int channel, const std::string &path, int form, int access, int record_length) {
    if (path.size() > static_cast<std::size_t>(kOpenanPathMax))
        return false;
    int status = -1;
    Openan(channel, status, static_cast<int>(path.size()), path, 2, form, access, record_length, 0, 0);
    return status == 0;
}

bool read_line(int channel, std::string &line) {
    return plat::channels().read_record(channel, line) == 0;
}

// The project folder of "NAMPR.TXT" up to its last backslash, and the page count of "STEUERN".
bool project(std::string &folder, int &pages) {
    std::string line;
    if (!open_old(1, "NAMPR.TXT", 1, 2, 0))
        return false;
    const bool read = read_line(1, line);
    plat::channels().close(1);
    line.resize(std::min<std::size_t>(line.size(), 80));
    const std::size_t slash = line.rfind('\\');
    if (!read || slash == std::string::npos)
        return false;
    folder = line.substr(0, slash + 1);
    if (!open_old(1, folder + "STEUERN", 1, 2, 0))
        return false;
    std::int32_t n = 0;
    const bool ok = read_line(1, line) && plat::fmt_read(line, "(I4)", {n}) == 0;
    plat::channels().close(1);
    pages = std::clamp<int>(n, 0, 500);
    return ok;
}

// Builds the list of positions that offer results: the rows of the position list whose flag of
// the result summary (byte 7) is set. The names come from "POSITN" where the project has it, else
// from the rows themselves.
bool build_positions() {
    std::string folder;
    int pages = 0;
    if (!project(folder, pages))
        return false;
    if (!open_old(2, folder + "PLANN", 2, 1, 400))
        return false;
    const bool names = open_old(3, folder + "POSITN", 2, 1, 600);
    std::vector<LoadMaskPosition> list;
    for (int p = 1; p <= pages; ++p) {
        std::string page;
        if (names && plat::channels().read_direct(3, p, page) != 0)
            break;
        for (int s = 1; s <= kPageSlots; ++s) {
            const int number = kPageSlots * (p - 1) + s;
            std::string row;
            if (plat::channels().read_direct(2, number, row) != 0)
                break;
            row.resize(400, ' ');
            const std::string name =
                names ? page.substr(static_cast<std::size_t>(30 * (s - 1)), 16) : row.substr(345, 16);
            if (name == std::string(16, 'x') || plat::len_trim(name) == 0 || row[6] != '1')
                continue;
            LoadMaskPosition e;
            e.name = name;
            e.number = number;
            for (int b = 0; b < 4; ++b)
                e.flags[b] = static_cast<unsigned char>(row[static_cast<std::size_t>(366 + b)]);
            list.push_back(e);
        }
    }
    plat::channels().close(2);
    plat::channels().close(3);
    mskrun.load_positions = std::move(list);
    mskrun.load_folder = folder;
    mpull.folder_length = static_cast<int>(folder.size());
    mpull.positions = static_cast<int>(mskrun.load_positions.size());
    return true;
}

bool matches_filter(const LoadMaskPosition &e) {
    for (int b = 0; b < 4; ++b)
        if (e.flags[b] & maske.filter(b + 1))
            return true;
    return false;
}

int position_list() {
    if (mpull.load_state == 0) {
        if (!build_positions())
            return 0;
        mpull.load_state = 1;
    }
    if (mpull.load_state == 1) {
        mpull.total = static_cast<int>(
            std::count_if(mskrun.load_positions.begin(), mskrun.load_positions.end(), matches_filter));
        mpull.load_state = 2;
    }
    int skipped = 0, taken = 0;
    for (const LoadMaskPosition &e : mskrun.load_positions) {
        if (!matches_filter(e))
            continue;
        if (++skipped < mpull.first)
            continue;
        if (taken == kTaken)
            break;
        ++taken;
        mpull.item_text(taken) = " " + e.name.str();
        mpull.item_value(taken) = static_cast<float>(e.number);
        mpull.mark(taken) = 0;
        mpull.value_text(taken) = "";
        mpull.disabled(taken) = 0;
    }
    if (mpull.activity == 0)
        Lmpula(0);
    mpull.width = 18;
    return taken;
}

bool line_matches(const std::string &line) {
    const std::string code(mpull.list_code.view());
    const std::string kind =
        line.size() >= 18 ? line.substr(15, 3) : std::string(line.size() > 15 ? line.substr(15) : "") + "   ";
    if (plat::len_trim(code) == 0)
        return true;
    if (code == "M  " || code == "H  ")
        return kind[0] == code[0];
    return kind.substr(0, 3) == code;
}

int value_list() {
    if (mpull.offered == 0) {
        if (mpull.current < 1 || mpull.current > 25)
            return -1;
        mpull.offered = static_cast<int>(std::lround(mpull.item_value(mpull.current)));
    }
    if (mpull.offered < 1 || mpull.offered > 9999)
        return -1;
    const std::string name = mskrun.load_folder + "DAT" + plat::fmt_i(mpull.offered, 4, 4) + ".007";
    if (mskrun.load_folder.empty() || !open_old(1, name, 1, 2, 0))
        return -1;
    int total = 0, taken = 0;
    std::string line;
    while (read_line(1, line)) {
        line.resize(125, ' ');
        mpull.packed_marks = line; // the line buffer of the summary
        if (!line_matches(line))
            continue;
        ++total;
        if (total < mpull.first || taken == kTaken)
            continue;
        float value = 0;
        if (plat::fmt_read(line.substr(19, 8), "(F8.3)", {value}) != 0)
            value = 0;
        ++taken;
        std::string item(50, ' ');
        item.replace(1, 15, line.substr(0, 15));
        item[17] = '=';
        item.replace(19, 8, line.substr(19, 8));
        mpull.item_text(taken) = item;
        mpull.item_value(taken) = value;
        mpull.mark(taken) = 2008;
        mpull.value_text(taken) = "";
        mpull.disabled(taken) = 0;
    }
    plat::channels().close(1);
    mpull.packed_marks = std::string(125, '\0');
    mpull.total = total;
    if (total > 0)
        mpull.width = 28;
    return taken;
}

// Places the list two rows below the field, or beside it when it would not fit, and left of it
// when the right margin is passed.
void place(int count) {
    mpull.count = count;
    mpull.kind_set = mpull.kind = 1;
    mpull.row = mskcom.row + 2;
    mpull.col = mskcom.col;
    if (maske.rows < count + mskcom.row + 2) {
        mpull.row = maske.rows - count - 1;
        mpull.col = mskcom.last_col + 2;
    }
    const int reserve = mpull.total > count ? 3 : 0;
    if (mpull.col + mpull.width + reserve > 80)
        mpull.col = mskcom.col - mpull.width - reserve - 1;
    mpull.col = std::max(1, mpull.col);
}

} // namespace

void Lmlast(std::string &text, int n, int &result) {
    plat::Text<3> &stage = mpull.take_over_code;
    if (stage.view() == "L  " && mpull.activity == 0) {
        stage = "LL";
        // A position chosen from the list now: the values of an earlier take-over's position
        // must not be offered for it.
        mpull.offered = 0;
        Lmpula(0);
        mpull.scrolls = 0;
        mpull.total = 0;
        mpull.first = 1;
    }
    if (stage.len_trim() == 0 && mpull.activity == 0) {
        mpull.first = 1;
        std::string typed;
        for (char c :
             text.substr(0, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(text.size())))))
            if (c != ' ' && typed.size() < 3)
                typed += c;
        stage = typed;
    }
    const int total_before = mpull.total, first_before = mpull.first;
    int taken = 0;
    const std::string_view s = stage.view();
    if ((s[0] == 'L' || s[0] == 'l') && s[1] == ' ') {
        stage = "L  ";
        taken = position_list();
    } else if (s != "LL ") {
        stage = "";
        result = 0;
        return;
    } else {
        taken = value_list();
    }
    if (taken > 0) {
        place(taken);
        std::fill(text.begin(), text.end(), ' ');
        result = 1;
        return;
    }
    // Nothing to offer.
    result = 2;
    stage = "L  ";
    mpull.offered = 0;
    mpull.total = total_before;
    mpull.first = first_before;
    mpull.current = mpull.highlighted = 0;
    Belmsk(1);
}

} // namespace msk
