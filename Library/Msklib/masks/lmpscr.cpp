// Long pull-down lists scroll through their item slots: a bar beside the items shows where the
// slots stand in the whole list, a click beside its thumb scrolls, and the mask refills the slots
// for the new first item before the newly visible ones are drawn.
#include "Library/Msklib/masks/lmpscr.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/masks/lmpula.h"
#include "Library/Msklib/masks/lmscro.h"
#include "Library/Msklib/masks/lmtast.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskrun.h"
#include "platform/window/clock.h"

#include <algorithm>
#include <cmath>

namespace msk {

namespace {

int slots() {
    return std::clamp(mpull.count, 0, 25);
}

// The pixel range of the bar: the two columns right of the items, from the second slot to the
// second-last one.
bool bar(int &x1, int &y1, int &x2, int &y2) {
    if (slots() < 3 || mpull.total <= 0)
        return false;
    int ya = 0, yb = 0;
    Lmxypi(mpull.col + mpull.width, 2, x1, x2, mpull.row + 1, y1, ya);
    Lmxypi(mpull.col + mpull.width, 2, x1, x2, mpull.row + slots() - 2, yb, y2);
    x1 += 2;
    x2 -= 1;
    return y2 > y1 && x2 > x1;
}

int mouse_row() {
    return static_cast<int>(static_cast<float>(maske.rows) * static_cast<float>(maske.mouse_y) /
                                static_cast<float>(maske.ymax + 1) +
                            1.0f);
}

// The first visible item that the dragged thumb stands for: the drag's share of the bar height
// times the list total, added to the first item at the start of the drag.
int dragged_first() {
    const int last_first = std::max(1, mpull.total - slots() + 1);
    const double share = static_cast<double>(maske.mouse_y - mskrun.drag_origin.y) /
                         std::max(1, mskrun.drag_origin.bar_height);
    return std::clamp(mskrun.drag_origin.first + static_cast<int>(std::lround(share * mpull.total)), 1,
                      last_first);
}

void shift_items(int step) {
    auto shifted = [&](int k) {
        const int s = k == 0 ? 0 : k + step;
        return s >= 1 && s <= slots() ? s : 0;
    };
    mpull.current = shifted(mpull.current);
    mpull.highlighted = shifted(mpull.highlighted);
}

} // namespace

void Lmscrb(int mode) {
    int x1, y1, x2, y2;
    if (!bar(x1, y1, x2, y2))
        return;
    const int h = y2 - y1 + 1;
    const int cell = std::max(1, (maske.ymax + 1) / maske.rows);
    int top = static_cast<int>(std::trunc(static_cast<double>(mpull.first - 1) / mpull.total * h));
    int height = static_cast<int>(std::trunc(static_cast<double>(h) * slots() / mpull.total));
    if (height < cell) {
        // A divisor of 0 (few items more than slots) counts as 1.
        const int divisor = std::max(1, (mpull.total - slots() + 1) / std::max(1, cell - height));
        height = cell;
        top -= mpull.first / divisor;
    }
    top = std::clamp(top, 0, std::max(0, h - height));
    int t1 = y1 + top, t2 = std::min(y2, y1 + top + height - 1);
    if (mode != 0) {
        t1 = maske.thumb_top;
        t2 = maske.thumb_bottom;
    }
    eboxf(x1, y1, x2, y2, slot(12));
    eboxf(x1, t1, x2, t2, slot(2));
    Lmline(x1, t1 - 1, x2, t1 - 1, 11, 1);
    Lmline(x1, t2 + 1, x2, t2 + 1, 11, 1);
    Lmline(x1, t2, x2, t2, 9, 1);
    Lmline(x2, t1, x2, t2, 9, 1);
    Lmline(x1, t1, x2, t1, 10, 1);
    Lmline(x1, t1, x1, t2, 10, 1);
    maske.thumb_top = t1;
    maske.thumb_bottom = t2;
}

void Lmpscr(int count, std::string_view /*text*/, int /*n*/) {
    const int n = slots();
    if (mpull.activity == 1 || mpull.activity == 2) {
        // Phase 2: the slots hold the items from the new first one.
        if (list_working_kind() == 4)
            Lmpge1(0, mpull.first, mpull.mark, n);
        Lmpula(2);
        Lmscrb(0);
        mpull.activity = 0;
        if (mpull.drag == 1) {
            Lmgrip(7);
            return;
        }
        int button = 0;
        Lmtast(button);
        // A step of half the slots never repeats: the held button is let go before the next one
        // (waiting for it here would hold the window's messages up).
        if (mpull.step > 1)
            maske.repeat = 0;
        return;
    }
    if (n < 1 || mpull.total <= n)
        return;
    int x1, y1, x2, y2;
    if (!bar(x1, y1, x2, y2))
        return;
    const int row = mouse_row();
    const bool above = maske.mouse_y<maske.thumb_top, below = maske.mouse_y> maske.thumb_bottom;
    if (!above && !below) {
        mpull.drag = 1;
        mskrun.drag_origin = {.y = maske.mouse_y, .first = mpull.first, .bar_height = y2 - y1 + 1};
        Lmgrip(7);
        return;
    }
    if (list_working_kind() == 4)
        Lmpge1(1, mpull.first, mpull.mark, n);
    if (above) {
        int step = row == mpull.row ? (count > 1 ? count : 1) : n / 2;
        step = std::min(step, mpull.first - 1);
        if (mpull.first < 2 || step < 1) {
            mpull.activity = 999;
            return;
        }
        mpull.activity = 1;
        mpull.first -= step;
        if (step < n)
            Lmscro(2, mpull.row, mpull.col, n - step, mpull.width, step, 0);
        shift_items(step);
        mpull.step = step;
    } else {
        int step = row == mpull.row + n - 1 ? (count > 1 ? count : 1) : n / 2;
        step = std::min(step, mpull.total - mpull.first - n + 1);
        if (step < 1) {
            mpull.activity = 999;
            return;
        }
        mpull.activity = 2;
        mpull.first += step;
        if (step < n)
            Lmscro(2, mpull.row + step, mpull.col, n - step, mpull.width, -step, 0);
        shift_items(-step);
        mpull.step = step;
    }
    Lmscrb(0);
}

void Lmgrip(int slot_no) {
    const int t1 = maske.thumb_top, t2 = maske.thumb_bottom;
    int x1, y1, x2, y2;
    if (!bar(x1, y1, x2, y2) || t2 <= t1)
        return;
    const int cx = (x1 + x2) / 2, cy = (t1 + t2) / 2;
    const int cell = std::max(1, (maske.ymax + 1) / maske.rows);
    const int half_width = std::max(1, (x2 - x1) / 4);
    if (t2 - t1 + 1 <= cell) {
        Lmline(cx - half_width, cy, cx + half_width, cy, slot_no, 1);
        return;
    }
    // A double arrow: a stem with a head at either end.
    const int reach = std::max(2, std::min(cell / 2, (t2 - t1) / 2 - 2));
    const int head = std::max(1, std::min(half_width, reach / 2));
    Lmline(cx, cy - reach, cx, cy + reach, slot_no, 1);
    Lmline(cx - head, cy - reach + head, cx, cy - reach, slot_no, 1);
    Lmline(cx, cy - reach, cx + head, cy - reach + head, slot_no, 1);
    Lmline(cx - head, cy + reach - head, cx, cy + reach, slot_no, 1);
    Lmline(cx, cy + reach, cx + head, cy + reach - head, slot_no, 1);
}

int Lmpdrg() {
    if (mpull.drag != 1)
        return 0;
    if (maske.mouse_button != 1) {
        mpull.drag = 0;
        Lmscrb(0);
        Lmgrip(2);
        return 0;
    }
    const int n = slots();
    const int step = std::clamp(dragged_first() - mpull.first, -n, n);
    if (step == 0)
        return 0;
    if (list_working_kind() == 4)
        Lmpge1(1, mpull.first, mpull.mark, n);
    mpull.activity = step < 0 ? 1 : 2;
    mpull.first += step;
    mpull.step = std::abs(step);
    if (std::abs(step) < n) {
        if (step < 0)
            Lmscro(2, mpull.row, mpull.col, n + step, mpull.width, -step, 0);
        else
            Lmscro(2, mpull.row + step, mpull.col, n - step, mpull.width, -step, 0);
    }
    shift_items(-step);
    return mpull.activity;
}

bool Lmpdrg_behind() {
    return mpull.drag == 1 && maske.mouse_button == 1 && dragged_first() != mpull.first;
}

bool wdelay_done(int start, int now, int t) {
    if (now < start)
        now += 3600;
    return now - start >= t;
}

void wdelay(int t) {
    // The window layer's clock: a headless run's virtual clock moves on with each short sleep.
    auto second_of_hour = [] {
        const plat::LocalTime now = plat::clock_now();
        return now.minute * 60 + now.second + now.hundredth / 100;
    };
    const int start = second_of_hour();
    while (!wdelay_done(start, second_of_hour(), t))
        plat::clock_sleep(20);
}

void Lmclbf() {}

} // namespace msk
