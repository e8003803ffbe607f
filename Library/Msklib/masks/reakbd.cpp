// The keyboard and mouse reader of the field editor: waits for the next event of the window while
// the clock runs, handles the events not meant for the field (clock, save command, redraw request,
// clipboard paste, load-transfer result), follows the mouse and returns a typed character or an
// extended key.
#include "Library/Msklib/masks/reakbd.h"

#include "Library/Msklib/masks/field_list.h"
#include "Library/Msklib/masks/lmtime.h"
#include "Library/Msklib/masks/picture.h"
#include "Library/Msklib/masks/reamau.h"
#include "Library/Msklib/masks/window_calls.h"
#include "Library/Msklib/program_hand_ins.h"
#include "Library/Msklib/shell/loadbind.h"
#include "incl/loadmenu.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "incl/mskrun.h"
#include "incl/tabelle.h"
#include "incl/vem_mqw.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/codepage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace msk {
namespace {

// The clipboard text put into the field: code page 850, up to the first NUL, at most n characters,
// control characters as blanks.
void put_text(std::string &text, int n, const std::string &oem) {
    for (int i = 0; i < n && i < static_cast<int>(oem.size()); ++i) {
        const unsigned char c = static_cast<unsigned char>(oem[static_cast<std::size_t>(i)]);
        if (c == 0)
            break;
        text[static_cast<std::size_t>(i)] = c < 32 ? ' ' : static_cast<char>(c);
    }
}

void paste(std::string &text, int n, const std::string &line) {
    const std::string old = text;
    std::fill(text.begin(), text.begin() + n, ' ');
    std::string oem;
    for (char c : line)
        oem += plat::ansi_to_oem(c);
    if (mskcom.text_field) {
        put_text(text, n, oem);
        return;
    }
    // A German "1,5" is a decimal comma whatever the system separator is, as with typed commas.
    char sep = '.';
    plat::punkt_line(sep);
    for (char &c : oem)
        if (c == sep || c == ',')
            c = '.';
    double v = 0;
    Picture p;
    if (!read_free_real(oem, v) || !parse_picture(mskcom.picture.view(), p)) {
        text = old;
        return;
    }
    // A number beyond any integer picture is written as its overflow asterisks, never converted.
    std::string s = p.letter != 'I'         ? write_picture(p, static_cast<float>(v))
                    : std::fabs(v) < 1.0e18 ? write_int(round_away(v), p.width)
                                            : std::string(static_cast<std::size_t>(p.width), '*');
    put_text(text, n, s);
}

bool table_arrow_held() {
    return maske.repeat == 1 && tabelle_block.auto_scroll != 0;
}

} // namespace

void Reakbd(int &key, std::string &text, int n) {
    maske.state = 1;
    std::string line = text.substr(0, static_cast<std::size_t>(std::max(0, n)));
    line.resize(80, ' ');
    if (n >= 0 && n < 80)
        line[static_cast<std::size_t>(n)] = '\0'; // the copy command takes the field up to here
    maske.field_col = mskcom.col;
    maske.field_row = mskcom.row;
    for (;;) {
        Lmtime();
        int k1 = 0, k2 = 0, ev = 0;
        std::string event_line = line;
        // A held list bar or table arrow steps on without a mouse message.
        if (list_scrolling() || table_arrow_held())
            ev = 31300;
        else if (next_event(k1, k2, ev, event_line) != 1)
            continue;
        switch (ev) {
        case 20111:
            continue;
        case 20112:
            mskrun.redraw = 1;
            key = 27;
            mskcom.typed = 27;
            return;
        case 20113:
            run_save_hook();
            Lwmode(3); // the save command keeps the bindings saved
            continue;
        case -99:
            paste(text, n, event_line);
            key = 13;
            mskcom.typed = 13;
            return;
        case -88:
        case -89:
            loadmenu.number = ev == -88 ? 1 : -1;
            key = 13;
            mskcom.typed = 13;
            return;
        case 1:
            // Closing the window (and its menu command) sends Escape with the character in key
            // code 1 and key code 2 empty; typed characters always carry key code 2.
            key = k2 != 0 ? k2 : k1;
            mskcom.typed = key;
            if (key == 0)
                continue;
            return;
        case 2: // Alt with a letter or digit: a hot key, like an extended key
        case 3:
            key = 0;
            mskcom.typed = 0;
            maske.ext_key = k1;
            return;
        case 31300:
            break;
        default: // a character typed with Alt held, or an unknown event
            continue;
        }

        // Mouse; a dragged thumb moves only up and down.
        int dx = 0, dy = 0, b = 0;
        reamau(dx, dy, b);
        if (mpull.drag == 1)
            dx = 0;
        const int x = std::clamp(maske.mouse_x + dx, maske.xmin, maske.xmax);
        const int y = std::clamp(maske.mouse_y + dy, maske.ymin, maske.ymax);
        const bool moved = x != maske.mouse_x || y != maske.mouse_y;
        maske.last_mouse_x = maske.mouse_x;
        maske.last_mouse_y = maske.mouse_y;
        maske.mouse_x = x;
        maske.mouse_y = y;
        maske.mouse_marker = 1;
        const int button = (b == 1 || b == 2) ? b : 0;
        const int before = maske.mouse_button;
        maske.mouse_button = button;
        if (button == 0) {
            maske.repeat = 0;
            tabelle_block.auto_scroll = 0;
        }
        const int kind = list_kind();
        const bool list_open = kind != 0;
        const bool follows_held = std::abs(kind) % 10 == 4 || list_scrolling() || table_arrow_held();
        if (button != 0 && before == button && !follows_held)
            continue; // held since the last reading
        const int row = static_cast<int>(static_cast<float>(maske.rows) * static_cast<float>(y) /
                                             static_cast<float>(maske.ymax + 1) +
                                         1.0f);
        const int col =
            static_cast<int>(80.0f * static_cast<float>(x) / static_cast<float>(maske.xmax + 1) + 1.0f);
        if (moved && (row != maske.last_mouse_row || col != maske.last_mouse_col)) {
            maske.last_mouse_row = row;
            maske.last_mouse_col = col;
        }
        if (list_open) {
            const int handled = list_mouse(key);
            if (handled == 1) {
                mskcom.typed = key;
                return;
            }
            if (handled == 2)
                continue;
        }
        if (button == 0)
            continue;
        maske.mouse_row = row;
        maske.mouse_col = col;
        if (row != maske.rows) {
            if (button == 1) {
                maske.state = 2;
                mskcom.exit = (mskcom.col == 76 && mskcom.row == maske.rows) ? 5 : 4;
                key = 0;
                mskcom.typed = 0;
                maske.ext_key = 0;
            } else {
                key = 13;
                mskcom.typed = 13;
            }
            return;
        }
        if (col <= 10) {
            maske.clock_mode = std::abs(maske.clock_mode - 1);
            maske.last_clock = INT_MIN; // the new form shows at once even when the values agree
            continue;
        }
        if (col <= 70)
            continue;
        key = 0;
        mskcom.typed = 0;
        if (col <= 75) {
            maske.ext_key = 73;
            return;
        }
        maske.ext_key = 0;
        mskcom.exit = 1;
        maske.state = 2;
        return;
    }
}

} // namespace msk
