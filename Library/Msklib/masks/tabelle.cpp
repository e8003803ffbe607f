// The controller of the table of a mask file around its row field: the current row, the first
// visible row and the window row; the rows scroll on the screen when the cursor passes the top or
// the bottom, the scroll bar answers the mouse, and the end-of-mask step decides when the table is
// left. A row scrolled into the window is first shown (state 1) and then edited: the scroll mark
// tells the next call which scroll it follows. Page moves, the thumb drag and changes of the row
// count show the page again from its top (state 1), so that the caller's row field draws every
// visible row; editing then goes on at the window row the edited row had (the pending window row),
// so that the cursor keeps its place in the window.
#include "Library/Msklib/masks/tabelle.h"

#include "Library/Msklib/masks/endc.h"
#include "Library/Msklib/masks/lmbalk.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmpscr.h"
#include "Library/Msklib/masks/lmscro.h"
#include "Library/Msklib/masks/lmtast.h"
#include "incl/maske.h"
#include "incl/tabelle.h"

#include <algorithm>
#include <cmath>

namespace msk {

void Tabsch(int direction) {
    const Tabelle &t = tabelle_block;
    if (t.visible < 2)
        return;
    const int first = t.base_row + (direction < 0 ? 2 : 1);
    Lmscro(2, first, t.data_col, t.visible - 1, t.data_width, direction < 0 ? -1 : 1, 0);
}

void Tabbal(int &result) {
    Tabelle &t = tabelle_block;
    result = 0;
    const int r = maske.mouse_row, c = maske.mouse_col;
    if ((c != t.bar_col && c != t.bar_col + 1) || r < t.bar_top || r > t.bar_bottom)
        return;
    maske.state = 1;
    if (r == t.bar_top)
        result = 2;
    else if (r == t.bar_bottom)
        result = 4;
    else if (r < t.thumb)
        result = 5;
    else if (r > t.thumb)
        result = 1;
    else {
        int thumb = t.thumb;
        Lmbalk(1, thumb, t.bar_col, t.bar_top, t.bar_bottom);
        t.thumb = thumb;
        const int span = t.bar_bottom - t.bar_top - 2;
        int offset = 0;
        if (span > 0 && t.total > t.visible)
            offset = static_cast<int>(
                std::trunc(static_cast<double>(thumb - 1 - t.bar_top) * (t.total - t.visible) / span + 0.5));
        t.offset = std::clamp(offset, 0, std::max(0, t.total - t.visible));
        result = -1;
    }
}

namespace {

// Blanks the data row at window row w.
void blank_row(int w) {
    const Tabelle &t = tabelle_block;
    Lmfill(t.base_row + w, t.data_col, 1, t.data_width, 2);
}

// Whether the bar arrow of the last step is still held: the first step waits for the release, a
// held button repeats the steps (auto-scroll 1 up, 2 down) until it is let go.
bool arrow_still_held() {
    int button = 0;
    return Lmtast(button) == 1;
}

void release_arrow() {
    tabelle_block.auto_scroll = 0;
    maske.repeat = 0;
}

// One row of a held bar arrow: up, the row above the window comes in at the top; down, the row
// below it at the bottom. The new row becomes the current one and is shown (state 1); the edited
// row waits in the saved row. False when there is nothing more to scroll.
bool auto_step(int direction, int &row, int &w, int &state) {
    Tabelle &t = tabelle_block;
    const int V = std::max(1, t.visible);
    if (direction == 1) {
        if (t.offset <= 0)
            return false;
        Tabsch(1);
        row = t.offset;
        --t.offset;
        w = 1;
    } else {
        if (t.offset + V + 1 > t.total)
            return false;
        Tabsch(-1);
        ++t.offset;
        row = t.offset + V;
        w = V;
    }
    t.scroll_mark = 2;
    state = 1;
    return true;
}

// After a mouse scroll the edited row comes back where it is still in the window; scrolled out
// of it, the window's nearest row takes its place.
void restore_saved_row(int &row, int &w) {
    const Tabelle &t = tabelle_block;
    const int V = std::max(1, t.visible);
    row = std::clamp(t.saved_row, t.offset + 1, std::min(t.offset + V, std::max(1, t.total)));
    w = row - t.offset;
}

} // namespace

void tabelle(int &mode, int &row, int &screen_row, int &state, int &code) {
    Tabelle &t = tabelle_block;
    const int V = std::max(1, t.visible);
    int w = screen_row - t.base_row;
    Lmclbf();

    // The page from offset on is shown again from its first row; editing then goes on at the
    // window row of the edited row (keep_place), or at the page's first row.
    auto show_page = [&](int offset, bool keep_place) {
        t.pending_window_row = keep_place ? std::clamp(w, 1, V) - 1 : 0;
        t.offset = std::clamp(offset, 0, std::max(0, t.total - 1));
        row = t.offset + 1;
        w = 1;
        state = 1;
        t.last_thumb = 0;
        code = 4;
    };
    // On the first page the first row is edited; else the page above, the old first row at the
    // bottom.
    auto page_up = [&] {
        if (row != 1)
            show_page(t.offset == 0 ? 0 : t.offset - (V - 1), t.offset != 0);
        code = 4;
    };
    // The page below, the old last row at the top; at the table's end the table is left.
    auto page_down_or_leave = [&](auto leave) {
        if (t.total - t.offset <= V)
            leave();
        else
            show_page(std::min(t.offset + V - 1, t.total - V), true);
    };
    // Leaving: the first pass only switches from showing the page to editing it, at the pending
    // window row, no further than the table's last row.
    auto leave = [&] {
        if (state == 1) {
            Endc(state, code);
            row = std::min(t.offset + 1 + t.pending_window_row, std::max(t.offset + 1, t.total));
            w = row - t.offset;
            t.pending_window_row = 0;
            code = 4;
            return;
        }
        t.auto_scroll = 0;
        const bool keyboard = maske.state == 1;
        Endc(state, code);
        if (keyboard && code == 0)
            code = 1;
        else if (keyboard && code == 5)
            show_page(0, false);
    };
    // A mouse exit of the row field: the scroll bar, a row of the table, or somewhere else.
    auto mouse_exit = [&] {
        int hit = 0;
        Tabbal(hit);
        switch (hit) {
        case -1:
            show_page(t.offset, true);
            return;
        case 2: // top arrow: one row further up, more while it is held
        case 4: // bottom arrow: one row further down
            t.saved_row = row;
            t.auto_scroll = hit == 2 ? 1 : 2;
            if (!auto_step(t.auto_scroll, row, w, state)) {
                release_arrow();
                restore_saved_row(row, w);
            }
            return;
        case 1:
            page_down_or_leave(leave);
            return;
        case 5:
            page_up();
            return;
        default:
            break;
        }
        const int clicked = maske.mouse_row - t.base_row;
        if (maske.mouse_col >= t.data_col && maske.mouse_col < t.data_col + t.data_width && clicked >= 1 &&
            clicked <= V && t.offset + clicked <= t.total) {
            maske.state = 1;
            w = clicked;
            row = t.offset + clicked;
            return;
        }
        leave();
    };

    const int m = (mode == 0 || mode == -2) && screen_row != 0 ? 4 : mode;
    switch (m) {
    case 0:
    case -2:
        Tabrah(m == 0 ? 0 : -1);
        t.total = row;
        t.offset = 0;
        t.scroll_mark = t.auto_scroll = 0;
        t.pending_row = t.pending_window_row = 0;
        t.thumb = t.bar_top + 1;
        t.last_thumb = m == 0 ? t.thumb : 0;
        row = 1;
        w = 1;
        state = 1;
        code = 4;
        break;
    case -1:
        Tabrah(-1);
        t.total = row;
        row = std::clamp(state, 1, std::max(1, t.total));
        w = std::clamp(w, 1, V);
        if (maske.state > 1) {
            row = std::max(1, row - w + 1);
            w = 1;
        }
        w = std::min(w, row);
        t.offset = row - w;
        state = 2;
        code = 4;
        break;
    case 1:
        page_down_or_leave(leave);
        break;
    case 2:
        if (row <= 1) {
            t.auto_scroll = 0;
            break;
        }
        --row;
        if (w <= 1) {
            // The row above comes in at the top: shown first, edited after the next call.
            Tabsch(1);
            --t.offset;
            t.scroll_mark = -1;
            state = 1;
            w = 1;
        } else {
            --w;
        }
        break;
    case 3:
        if (t.pending_row > 0) {
            row = t.pending_row;
            t.pending_row = 0;
        }
        row = std::clamp(row, 1, std::max(1, t.total));
        w = row - t.offset;
        if (w < 1 || w > V) {
            t.offset = std::max(0, w < 1 ? row - 1 : row - V);
            w = row - t.offset;
        }
        if (state == 1)
            t.last_thumb = 0;
        Tabdau();
        break;
    case 4:
        // After a keyboard scroll the row shown is now edited (code 2 after a scroll down).
        if (t.scroll_mark == 1 || t.scroll_mark == -1) {
            if (t.scroll_mark == -1)
                code = 2;
            t.scroll_mark = 0;
            state = 2;
            break;
        }
        // After a mouse scroll: one row more while the arrow is held, else the edited row again.
        if (t.scroll_mark == 2) {
            if (t.auto_scroll != 0 && arrow_still_held() && auto_step(t.auto_scroll, row, w, state))
                break;
            release_arrow();
            t.scroll_mark = 0;
            restore_saved_row(row, w);
            state = 2;
            break;
        }
        if (maske.state >= 2) {
            mouse_exit();
            break;
        }
        if (state == 1 && w >= V) {
            leave();
            break;
        }
        if (row < t.total) {
            if (w >= V) {
                // The row below comes in at the bottom: shown first, edited after the next call.
                Tabsch(-1);
                ++t.offset;
                t.scroll_mark = 1;
                state = 1;
            } else {
                ++w;
            }
            ++row;
        } else {
            leave();
        }
        break;
    case 5:
        page_up();
        break;
    case 11:
        t.total = row;
        ++w;
        if (w > V) {
            Tabsch(-1);
            blank_row(V);
            w = V;
            ++t.offset;
        }
        t.pending_row = t.offset + w;
        row = t.pending_row;
        break;
    default: {
        // The row count changed (a row inserted or deleted): the page is shown again and the
        // edited row keeps its window row.
        maske.state = 1;
        t.total = std::max(0, row);
        const int offset = std::min(t.offset, std::max(0, t.total - 1));
        for (int k = t.total - offset + 1; k <= V; ++k)
            if (k >= 1)
                blank_row(k);
        show_page(offset, true);
        break;
    }
    }
    screen_row = w + t.base_row;
}

} // namespace msk
