// The mask file reader: draws the elements of one mask of a mask file as they are read, keeps the
// element the caller asks for and the mask's pull-down lists. Bad numbers in a file never reach
// the screen routines: cells outside the text screen are left out.
#include "Library/Msklib/masks/rdmsk.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/masks/lmtime.h"
#include "Library/Msklib/masks/mask_file.h"
#include "Library/Msklib/masks/outte68x.h"
#include "Library/Msklib/masks/tabelle.h"
#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/shell/lbconf.h"
#include "Library/Msklib/shell/openan.h"
#include "incl/bconf.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/rdmsk.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/format.h"
#include "platform/runtime/message.h"

#include <algorithm>
#include <cmath>

namespace msk {

using namespace plat::literals;

namespace {

constexpr int kChannel = 31;

std::string fixed(std::string_view s, std::size_t n) {
    std::string out(s.substr(0, std::min(s.size(), n)));
    out.resize(n, ' ');
    return out;
}

// Cells of a mask element: rows and columns of the text screen, lengths within a line.
bool on_screen(int row, int col) {
    return row >= 1 && row <= maske.rows && col >= 1 && col <= 80;
}
int within_line(int col, int n) {
    return std::clamp(n, 0, 81 - col);
}

// The message of the reader in a raised panel at row 15, until a key or a click.
void show_message(const std::string &text) {
    plat::run_log(text);
    Lmpaco(0);
    Lmphel(15, 13, 1, 56, 0);
    Lmprin(17, 18, 13, 15, 56, text, 1);
    Lmphel(15, 13, 1, 56, 1);
    Lmtama();
    Lmpaco(1);
}

void text_block(const MaskElement &e, const MaskSlots &slots) {
    for (int i = 1; i <= e.lines; ++i) {
        const int row = e.par(1) + i - 1, col = e.par(2);
        if (on_screen(row, col))
            Fnw(col, row, within_line(col, e.par(4)), slots(i).view());
    }
}

void message_element(const MaskElement &e, const MaskSlots &slots, bool as_box) {
    if (as_box) {
        plat::message_box(slots(1).view().substr(0, static_cast<std::size_t>(std::clamp(e.par(4), 0, 80))),
                          "Fehler", plat::BoxIcon::Error);
        return;
    }
    const int row = e.par(1), col = e.par(2);
    const int nrows = std::clamp(e.par(3), 0, maske.rows - row + 1), ncols = within_line(col, e.par(4));
    if (!on_screen(row, col))
        return;
    const int fg = e.par(5) == 0 ? 17 : std::clamp(e.par(5), 1, 19);
    const int bg = e.par(6) == 0 ? 18 : std::clamp(e.par(6), 1, 19);
    Lmphel(row, col, nrows, ncols, 0);
    for (int i = 1; i <= std::min(e.lines, nrows); ++i)
        Lmprin(fg, bg, col, row + i - 1, ncols, slots(i).view(), 1);
    Lmphel(row, col, nrows, ncols, 1);
}

void picture_element(const MaskElement &e, const MaskSlots &slots) {
    Pbconf(6, e.par(7) + 1);
    Pbconf(7, e.par(8) + 1);
    Pbconf(8, e.par(9));
    Pbconf(9, e.par(6) + 1);
    int status = 0;
    Sbconf(status, 25, 0);
    const std::string name(slots(1).view().substr(0, static_cast<std::size_t>(std::clamp(e.par(4), 0, 80))));
    Bsausg(name);
}

// Type 4: text lines p1 + 1 ... p3 each hold one frame of ten numbers. false when a line holds a
// word that is no number.
bool frame_element(const MaskElement &e, const MaskSlots &slots) {
    for (int i = std::max(1, e.par(1) + 1); i <= e.lines; ++i) {
        plat::Arr<std::int32_t, 10> q{};
        if (!read_numbers(slots(i).view(), q))
            return false;
        if (on_screen(q(1), q(2)) && on_screen(q(3), q(4)) && std::abs(q(5)) < 640 && std::abs(q(6)) < 350 &&
            std::abs(q(7)) < 640 && std::abs(q(8)) < 350)
            Lmumra(q(1), q(2), q(3), q(4), dostoqw(q(5)), dostoqy(q(6)), dostoqw(q(7)), dostoqy(q(8)),
                   std::clamp(q(9), 1, 19), q(10));
    }
    return true;
}

// Type 5: the next list of the mask; a list beyond the tenth is not kept (none can reach it).
void list_element(const MaskElement &e, const MaskSlots &slots) {
    if (rdpull_block.count >= kMaskLists) {
        plat::run_log(
            "Maskendatei: mehr als 10 Auswahllisten in einer Maske, die weiteren bleiben unbeachtet");
        return;
    }
    const int k = ++rdpull_block.count;
    for (int i = 1; i <= 7; ++i)
        rdpull_block.par(i, k) = e.par(i);
    for (int i = 1; i <= kMaskTextLines; ++i)
        rdpull_block.texte(i, k) = i <= e.lines ? slots(i) : plat::Text<80>();
}

} // namespace

std::string mask_not_found_text(std::string_view name, int n) {
    return "    Maskennummer" + plat::fmt_i(std::abs(static_cast<long long>(n)), 4) + " in " +
           fixed(name, 12) + " nicht gefunden!    ";
}

std::string mask_read_error_text(std::string_view name, int n, int counter, int error) {
    std::string s = " Lesefehler in " + fixed(name, 12) +
                    " Nr.:" + plat::fmt_i(std::abs(static_cast<long long>(n)), 4) + "/" +
                    plat::fmt_i(counter, 3) + " - ERROR= " + plat::fmt_i(error, 5);
    return fixed(s, 56);
}

void rdmsk(std::string_view name_in, int n) {
    const std::string name = fixed(name_in, 12);
    int status = 0;
    Openan(kChannel, status, 12, name, 2, 1, 2, 0, 0, 0);
    MaskFileScanner scan([](std::string &line) { return plat::channels().read_record(kChannel, line); });
    rdpull_block.count = 0;
    bool keeping = true;
    MaskSlots slots;

    int s = scan.find_mask(n);
    while (s == 0) {
        MaskElement e;
        s = scan.read_element(e, slots);
        if (s != 0)
            break;
        if (keeping) {
            rdmsk_block.par = e.par;
            rdmsk_block.texte = slots;
            keeping = !e.keep;
        }
        switch (e.type) {
        case 1:
            text_block(e, slots);
            break;
        case 2:
            message_element(e, slots, n < 0);
            break;
        case 3:
            picture_element(e, slots);
            break;
        case 4:
            if (!frame_element(e, slots))
                s = plat::io_bad_data;
            break;
        case 5:
            list_element(e, slots);
            break;
        case 6:
            Tabrah(0);
            break;
        default:
            break; // an unknown element is read over
        }
        if (s != 0)
            break;
        bool ends = false;
        s = scan.read_separator(ends);
        if (s == 0 && ends) {
            plat::channels().close(kChannel);
            return;
        }
    }
    plat::channels().close(kChannel);
    show_message(s == plat::kIoEof ? mask_not_found_text(name, n)
                                   : mask_read_error_text(name, n, scan.counter(), s));
}

plat::Text<80> msktxt(int n) {
    return n >= 1 && n <= kMaskTextLines ? rdmsk_block.texte(n) : plat::Text<80>();
}

std::int32_t mskpar(int n) {
    return n >= 1 && n <= kMaskParameters ? rdmsk_block.par(n) : 0;
}

void rdpull(int k) {
    if (k == 0)
        return;
    if (k == 101) {
        mpull.yes_no = 1;
        return;
    }
    if (k < 1 || k > kMaskLists) {
        plat::Error_Message(
            std::string_view("           PullDownNummer > 10 ist unzuläßig            \0"_cp850));
        return;
    }
    auto p = [k](int i) { return rdpull_block.par(i, k); };
    mpull.row = p(1);
    mpull.col = p(2);
    const int lines = std::clamp<int>(p(3), 0, kMaskTextLines);
    mpull.count = lines;
    mpull.width = p(4);
    mpull.kind_set = p(5);
    mpull.kind = p(5);
    const int c = p(6) / 100, w = p(6) - 100 * c;
    for (int q = 1; q <= lines; ++q) {
        const std::string_view line = rdpull_block.texte(q, k).view();
        mpull.item_text(q) = line.substr(0, 50);
        if (w <= 0) {
            mpull.item_value(q) = 0;
            mpull.mark(q) = p(6);
            continue;
        }
        // The key characters from column c; a key outside the line reads as blanks.
        std::string key(static_cast<std::size_t>(std::min(w, 80)), ' ');
        for (int i = 0; i < static_cast<int>(key.size()); ++i)
            if (c + i >= 1 && c + i <= 80)
                key[static_cast<std::size_t>(i)] = line[static_cast<std::size_t>(c + i - 1)];
        std::int32_t number = 0;
        if (read_i5(key, number)) {
            mpull.item_value(q) = static_cast<float>(number);
            mpull.mark(q) = p(6);
        } else {
            mpull.item_value(q) = static_cast<float>(p(6));
            const int from = std::clamp(p(4) + 1, 1, 81);
            const std::string_view rest = line.substr(static_cast<std::size_t>(from - 1), 50);
            mpull.value_text(q) = plat::len_trim(rest) == 0 ? std::string_view(key) : rest;
        }
    }
    // The item count of the element's last number replaces the line count; the list holds 25.
    if (p(7) != 0)
        mpull.count = std::clamp<int>(p(7), 0, 25);
}

} // namespace msk
