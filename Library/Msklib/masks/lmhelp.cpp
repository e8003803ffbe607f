// Field help. The index record of the help number gives the text lines and the window; a positive
// number puts the window above the status bar over the whole width, a negative one where the
// record says. Windows are held on the screen and to the 24 lines the dialog has.
#include "Library/Msklib/masks/lmhelp.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/masks/lmtime.h"
#include "Library/Msklib/masks/mask_file.h"
#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/shell/openan.h"
#include "incl/dlgbuf.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <cstdlib>

namespace msk {

namespace {

constexpr int kChannel = 1;

std::string file_name(std::string_view extension) {
    std::string stem(mpull.help_stem.view().substr(0, 9));
    if (const std::size_t blank = stem.find(' '); blank != std::string::npos)
        stem.resize(blank);
    std::string name = stem + std::string(extension);
    name.resize(14, ' ');
    return name;
}

// Opens an existing direct-access file of the help; false when it is not there.
bool open_help(const std::string &name, int record_length) {
    int status = -1;
    Openan(kChannel, status, 14, name, 2, 2, 1, record_length, 0, 0);
    return status == 0;
}

void message(const std::string &text, int kind) {
    std::string line = text;
    line.resize(42, ' ');
    help_dialog(10, 18, 44, 3, {"", line, ""}, kind);
}

} // namespace

void help_dialog(int col, int row, int width, int height, const std::vector<std::string> &lines, int kind) {
    // Each line of the buffer is blank-filled, then the text copied in.
    for (int i = 1; i <= 24; ++i)
        dlgbuf.line(i) = i <= static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(i - 1)] : "";
    Bsdial(col, row, width, std::min(height, 24), 0, 0, 0, 0, "", kind);
}

void Lmhelp(int n) {
    const int number = mpull.help;
    if (number == 0)
        return;
    const int kind = n < 0 ? 1 : 0;
    const std::string index = file_name(".num");
    if (!open_help(index, 28)) {
        message("HILFEFILE \"" + index + "\" NICHT VORHANDEN", kind);
        return;
    }
    std::string record;
    const int read = plat::channels().read_direct(kChannel, std::abs(number), record);
    plat::channels().close(kChannel);
    plat::Arr<std::int32_t, 2> lines_at{};
    plat::Arr<std::int32_t, 4> window{};
    const bool readable =
        read == 0 && plat::fmt_read(record, "(2I4)", {lines_at(1), lines_at(2)}) == 0 &&
        plat::fmt_read(record, "(20X,4I2)", {window(1), window(2), window(3), window(4)}) == 0;
    const int first = lines_at(1), last = lines_at(2);
    // A record without lines, or one whose last line comes before its first, describes no text.
    if (!readable || first < 1 || last < first) {
        message("HILFENR. " + plat::fmt_i(number, 3) + " FALSCH BZW. NICHT BESCHRIEBEN", kind);
        return;
    }
    if (n != 1 && n != 0 && n > 0) {
        std::string picture = record.substr(8, 12);
        picture.resize(plat::len_trim(picture));
        Bsausg(picture);
        return;
    }
    int col = 2, width = 78, height = std::min(last - first + 1, 22), row = 23 - height + 1;
    if (number < 0) {
        col = std::clamp<int>(window(1), 1, 80);
        row = std::clamp<int>(window(2), 1, 24);
        width = std::clamp<int>(window(3), 1, 81 - col);
        height = std::clamp<int>(window(4), 1, 25 - row);
    }
    const int shown = std::min(last - first + 1, n == 1 ? height : 24);

    const std::string text_file = file_name(".hlp");
    if (!open_help(text_file, 78)) {
        message("HILFEFILE \"" + text_file + "\" NICHT VORHANDEN", kind);
        return;
    }
    std::vector<std::string> lines;
    for (int k = 0; k < shown; ++k) {
        std::string line;
        if (plat::channels().read_direct(kChannel, first + k, line) != 0)
            break;
        line.resize(78, ' ');
        lines.push_back(line);
    }
    plat::channels().close(kChannel);

    if (n != 1) {
        for (std::string &l : lines)
            l.resize(static_cast<std::size_t>(std::min(width, 80)), ' ');
        help_dialog(col, row, width, height, lines, kind);
        return;
    }
    Lmfill(row, col, height, width, 18);
    // The lines are written with the field's list switched off, so that no list rule hides them.
    const int kind_set = mpull.kind_set, working = mpull.kind;
    mpull.kind_set = mpull.kind = 0;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        Lmprin(17, 18, col, row + i, width, lines[static_cast<std::size_t>(i)], 1);
    mpull.kind_set = kind_set;
    mpull.kind = working;
    Lmphel(row, col, height, width, 1);
}

} // namespace msk
