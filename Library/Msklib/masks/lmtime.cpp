// The clock of the status bar, redrawn only when the shown value changes, and the wait for a key or
// a mouse click outside an input field while the clock runs on.
#include "Library/Msklib/masks/lmtime.h"

#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/masks/strinp.h"
#include "Library/Msklib/masks/window_calls.h"
#include "incl/maske.h"
#include "platform/window/clock.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace msk {

void Lmtime() {
    static const char *const words[] = {" LADE PRG ", " BERECHNG ", " LESE DAT ", " AUSDRUCK "};
    char text[16] = "          ";
    // Starts as the value last shown, so a clock mode outside 0 to 5 counts as unchanged and draws
    // nothing.
    int value = maske.last_clock;
    const plat::LocalTime t = plat::clock_now();
    switch (maske.clock_mode) {
    case 0:
        std::snprintf(text, sizeof text, " %02d:%02d:%02d ", t.hour % 100, t.minute % 100, t.second % 100);
        value = t.second;
        break;
    case 1:
        std::snprintf(text, sizeof text, "%02d.%02d.%04d", t.day % 100, t.month % 100, t.year % 10000);
        value = t.day;
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        std::snprintf(text, sizeof text, "%s", words[maske.clock_mode - 2]);
        // Gives 70 to 73, above any second or day of the month, so a word differs from the time or
        // date shown before it and is drawn, and the time that follows differs again.
        value = maske.clock_mode + 68;
        break;
    default:
        break;
    }
    if (value == maske.last_clock)
        return;
    maske.last_clock = value;
    Lmknoa(maske.rows, -2, text, 10);
    // A word stays until the next call, which finds mode 0 and draws the time over it.
    if (maske.clock_mode > 1)
        maske.clock_mode = 0;
}

void Lmtama() {
    Lmdelc();
    for (;;) {
        Lmtime();
        int x = 0, y = 0, button = 0;
        mouse_state(x, y, button);
        maske.mouse_x = std::clamp(x, maske.xmin, maske.xmax);
        maske.mouse_y = std::clamp(y, maske.ymin, maske.ymax);
        maske.mouse_marker = 1;
        // The button is tested before an event is fetched, so a click ends the wait and leaves the
        // queue as it is.
        if (button == 1 || button == 2)
            return;
        int k1 = 0, k2 = 0, ev = 0;
        std::string line(80, ' ');
        if (next_event(k1, k2, ev, line) == 1) {
            // These four codes are taken from the queue and dropped, and so are events with a code
            // of 0 or less; any other positive code ends the wait.
            if (ev == 20111 || ev == 20112 || ev == 20113 || ev == 31300)
                continue;
            if (ev > 0)
                return;
        }
    }
}

} // namespace msk
