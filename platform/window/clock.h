// Time of day for the program's clock and delays. A window run reads the system clock; a headless run
// reads a virtual clock that starts at a fixed moment and moves only with the scripted clock ticks
// and the program's own waits, so screens and runs repeat exactly.
#pragma once

#include <cstdint>

namespace plat {

struct LocalTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, hundredth = 0;
};

LocalTime clock_now();
// Waits (a virtual clock just moves on).
void clock_sleep(int milliseconds);

// Switches to the virtual clock at the given moment; the system clock comes back with
// use_system_clock().
void use_virtual_clock(const LocalTime &start);
void use_system_clock();
bool virtual_clock();
void advance_virtual_clock(int milliseconds);

} // namespace plat
