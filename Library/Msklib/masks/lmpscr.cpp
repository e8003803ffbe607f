// Long pull-down lists scroll through their item slots: a bar beside the items shows where the
// slots stand in the whole list, a click beside its thumb scrolls, and the mask refills the slots
// for the new first item before the newly visible ones are drawn.
#include "Library/Msklib/masks/lmpscr.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/masks/lmpula.h"
#include "Library/Msklib/masks/lmscro.h"
#include "incl/maske.h"
#include "incl/mpull.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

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
                                static_cast<float>(maske.ymax + 1) + 1.0f);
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
        return;
    }
    if (n < 1 || mpull.total <= n)
        return;
    int x1, y1, x2, y2;
    if (!bar(x1, y1, x2, y2))
        return;
    const int row = mouse_row();
    const bool above = maske.mouse_y < maske.thumb_top, below = maske.mouse_y > maske.thumb_bottom;
    if (!above && !below) {
        mpull.drag = 1;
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

bool wdelay_done(int start, int now, int t) {
    if (now < start)
        now += 3600;
    return now - start >= t;
}

void wdelay(int t) {
    auto second_of_hour = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local.tm_min * 60 + local.tm_sec;
    };
    const int start = second_of_hour();
    while (!wdelay_done(start, second_of_hour(), t))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void Lmclbf() {}

} // namespace msk
