// The loads mask: five loads to a page on as many pages as the loads need, a picture of the page's
// loads under the table, loads added below the last one or on a new page and deleted through the
// kind list, and the checks of a page and of the whole mask when they are left.
#include "incl/m05.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Program/Qel/Qel0123/m05gra.h"
#include "Program/Qel/input/blocks.h"
#include "Program/Qel/input/loadmask.h"
#include "Program/Qel/input/loadrules.h"
#include "Program/Qel/input/masks.h"
#include "Program/Qel/input/message.h"
#include "Program/Qel/input/rdctxt.h"
#include "Program/Qel/input/tablestep.h"
#include "incl/m02.h"
#include "incl/mpull.h"
#include "incl/vem_mqw.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <string>

namespace qel::input {

using namespace plat::literals;

namespace {

constexpr int kFields = 17;
constexpr int kSettlement = 4;

int mask_state() {
    int state = 0;
    msk::Lmgpma(0, 1, state);
    return state;
}

// Shows every field of the loads of rows from..5 of the page; rows without a load drawn blank.
void show_rows(int R0, int C0, int from, int count) {
    LoadMaskState &s = load_mask;
    for (int rr = from; rr <= 5; ++rr) {
        int i = s.first + rr - 1, r = rr;
        if (rr > count)
            m05.blank_flag = 20;
        for (int f = 1; f <= kFields; ++f) {
            int c = f, e = 4, one = 1, y = R0, x = C0;
            float v = 0.0f;
            std::string t;
            S05(y, x, i, r, c, e, one, v, t);
        }
        m05.blank_flag = 0;
    }
}

int last_field(int i) {
    return m05.kind(load_slot(i)) == kSettlement ? 3 : kFields;
}

} // namespace

void write_page_header(int R0, int C0, int P, int NP) {
    msk::Fnw(C0 + 68, R0, 10, "Seite " + plat::fmt_i(P, 1) + "(" + plat::fmt_i(NP, 1) + ")");
}

void draw_load_picture(int mode, int first, int last, bool frame) {
    if (m02.picture != 1)
        return;
    if (mode == 5) {
        msk::Lmumra(16, 2, 25, 80, 0, 0, 0, 0, 2, -4);
        if (frame) {
            msk::vem_mqw.linegr = 1;
            msk::Fnw(
                2, 16, 78, std::string("╚"_cp850) + [] {
                    std::string s;
                    for (int k = 0; k < 76; ++k)
                        s += "═"_cp850;
                    return s;
                }() + std::string("╝"_cp850));
            msk::vem_mqw.linegr = 0;
        }
    }
    int m = mode, f = first, l = last, length = 0;
    float top = 16.0f, bottom = 1.0f;
    M05gra(m, f, l, plat::Text<80>("LASTINP.MTF"), length, top, bottom);
}

void move_by_exit(int E2, int &E, int &i, int &r, int &c) {
    move_in_table(E2, kFields, E, r, c);
    i = std::max(load_mask.first + r - 1, 1);
}

void T05(int &mode, int &E2, int &E, int &i, int &r, int &count, int &P, int &c, int &highest, int &R0,
         int &C0, float &value, std::string &text) {
    LoadMaskState &s = load_mask;
    int state = mask_state();
    const int left_load = i, left_field = c, left_exit = E2;

    // A mouse travel that keeps leaving one field downwards is ended there.
    if ((state == 2 || state == 3) && E2 == 4 && mode == 2) {
        if (s.guard_load == i && s.guard_field == c) {
            ++s.guard_count;
        } else {
            s.guard_load = i;
            s.guard_field = c;
            s.guard_count = 1;
        }
        if (s.guard_count > 39) {
            int word = state == 2 ? 3 : 1;
            msk::Lmgpma(1, 1, word);
            state = word;
            E2 = 0;
            s.guard_count = 0;
        }
    } else {
        s.guard_count = 0;
    }
    const bool keyboard = state <= 1;

    move_by_exit(E2, E, i, r, c);
    // A settlement has only its kind, support and value.
    if (E == 0 && i >= 1 && i <= s.n && c > 3 && m05.kind(load_slot(i)) == kSettlement) {
        if (E2 == 2) {
            c = 3;
        } else {
            c = 1;
            ++i;
            ++r;
        }
    }
    if (E == 0) {
        if (r == 0)
            E = -1;
        else if (r > count + 1 || r == 6)
            E = 1;
    }

    // Beyond the fields reached so far.
    if (E == 0 && (r - 1) * kFields + c > highest) {
        if (mode == 1 || state > 1) {
            E = 1;
        } else if (c == 2 && r == count + 1) {
            const int slot = load_slot(i);
            if (left_field == 1 && left_exit == 0 && m05.kind(slot) <= 4) {
                // The kind chosen in the row below the last load makes it a new load.
                ++s.n;
                ++count;
                highest = kFields * count;
                if (m05.kind(slot) != kSettlement)
                    for (int f = 2; f <= kFields; ++f) {
                        int ff = f, e = 4, one = 1;
                        S05(R0, C0, i, r, ff, e, one, value, text);
                    }
            } else {
                m05.kind(slot) = 0;
                const int y = R0 + 5 + 2 * (r - 1);
                msk::Fnw(C0 + 1, y, 2, "  ");
                msk::Fnw(C0 + 5, y, 2, "  ");
                highest -= 1;
                E = 1;
            }
        }
    }

    // " Zeile löschen" chosen in the kind field: the later loads move up over it.
    if (mode == 2 && E == 0 && left_field == 1 && c == 2 && left_load == i && i <= s.n && s.n > 1 &&
        m05.kind(load_slot(i)) > 4) {
        close_load_gap(i, s.n);
        --s.n;
        if (i > s.n) {
            --i;
            --r;
        }
        const int last = std::min(s.first + 4, s.n);
        count = last - s.first + 1;
        highest = kFields * count;
        if (count <= 0) {
            E = -1; // the page is empty now
        } else {
            int one = 1;
            std::swap(mode, one);
            show_rows(R0, C0, std::max(r, 1), count);
            std::swap(mode, one);
            c = 1;
            write_page_header(R0, C0, P, (s.n + 4) / 5);
        }
    }

    // The picture, and the extent of a load when the cursor leaves it.
    if (keyboard && E == 1 && mode == 2)
        draw_load_picture(5, s.first, s.first + count - 1, true);
    if (mode == 2 && E == 0 && i != left_load && left_load >= 1 && left_load <= s.n) {
        if (keyboard)
            draw_load_picture(1, left_load, left_load, false);
        const LengthCheck lc = Lstmsg(left_load, 1, m05.a(left_load, 1), 0);
        if (lc.message == 81) {
            show_message(81);
            i = left_load;
            r = i - s.first + 1;
            c = 1;
        }
    }

    if (E == 1) {
        end_of_table(mode, E2, E, r, c, count, kFields);
        i = s.first + r - 1;
        if (E == 0 && c == kFields)
            c = last_field(i);
    }
}

void M05(int &E) {
    LoadMaskState &s = load_mask;
    s = LoadMaskState{};
    const bool came_back = E == -1;
    const int k = selfweight_loads(m05.count);
    s.k = k;
    s.n = std::min(entered_loads(m05.count), kLoadSlots);
    msk::mpull.help_stem = "RUVO1";

    int P = 1, NP = 1, R0 = 0, C0 = 0, mode = 1, i = 1, r = 1, c = 1, count = 0, highest = 0, E2 = 0;
    float value = 0.0f;
    std::string text;
    bool first_pass = true, fresh = true;
    int target = 0; // a load a failed check of the whole mask puts the cursor on
    for (;;) {
        if (fresh) {
            msk::Eas();
            int lines = 0, width = 0;
            Rdctxt(5, lines, width, R0, C0);
            txtcab(lines, width, R0, C0);
            m05.rows_per_load = 5;
            NP = std::max((s.n + 4) / 5, 1);
            if (came_back && first_pass)
                P = NP;
            first_pass = false;
            write_page_header(R0, C0, P, NP);
            E = 0;
            mode = 1;
            s.first = 5 * P - 4;
            count = std::min(5 * P, s.n) - s.first + 1;
            i = s.first;
            r = 1;
            c = 1;
            E2 = 0;
            highest = kFields * count;
            draw_load_picture(5, s.first, s.first + count - 1, true);
        }
        fresh = true;
        while (E == 0) {
            highest = std::max(highest, (r - 1) * kFields + c);
            const int before = i;
            const int was_mode = mode;
            S05(R0, C0, i, r, c, E2, mode, value, text);
            T05(mode, E2, E, i, r, count, P, c, highest, R0, C0, value, text);
            if (E == 0 && k > 0 && before == kLoadSlots - k && i > before) {
                show_message(124);
                E = 0;
                i = before;
                r = i - s.first + 1;
                c = 1;
            }
            if (target != 0 && was_mode == 1 && mode == 2 && E == 0) {
                i = target;
                r = i - s.first + 1;
                c = 1;
                target = 0;
            }
            NP = std::max((s.n + 4) / 5, 1);
        }
        // A cancelled input is thrown away: its loads are not checked.
        if (E != -2) {
            const LoadFault f = check_load_page(s.first, s.first + count - 1, E);
            if (f.message != 0) {
                show_message(f.message);
                E = 0;
                mode = 2;
                i = f.load;
                r = i - s.first + 1;
                c = 1;
                fresh = false;
                continue;
            }
        }
        if (E == 2 && mode == 2)
            ++P;
        if (E == -1 && mode == 2)
            --P;
        if (E == 2 && s.n % 5 == 0 && P <= 8 && s.n < kLoadSlots - k && (E2 == 0 || E2 == 1 || E2 == 4)) {
            ++s.n; // a new empty load opens the next page
            NP = (s.n + 4) / 5;
        }
        if (P >= 1 && P <= NP && E != -2)
            continue;
        if (E != -2) {
            m05.count = s.n + 100 * k;
            const LoadFault f = check_loads_mask(NP, E);
            if (f.message != 0) {
                show_message(f.message);
                P = (f.load + 4) / 5;
                target = f.load;
                continue;
            }
        }
        break;
    }
    m05.count = s.n + 100 * k;
    remove_empty_loads();
    if (m02.selfweight == 0)
        m05.count = entered_loads(m05.count);
}

} // namespace qel::input
