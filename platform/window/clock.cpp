// The system clock and the virtual clock of headless runs behind one query. The virtual clock counts
// milliseconds from its start moment and turns them into a calendar time on request.
#include "platform/window/clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace plat {
namespace {

// The clock state of the run, shared by the threads under the mutex: which clock is read and where
// the virtual one stands; use_system_clock() brings back the state of a fresh start.
std::mutex clock_mutex;
bool is_virtual = false;
std::int64_t virtual_ms = 0; // since 1970 in UTC, shown as local time without a zone

std::int64_t days_from_civil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

LocalTime civil_from_ms(std::int64_t ms) {
    std::int64_t days = ms / 86400000;
    std::int64_t rest = ms % 86400000;
    if (rest < 0) {
        rest += 86400000;
        --days;
    }
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    LocalTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.hundredth = static_cast<int>(rest / 10 % 100);
    return t;
}

} // namespace

LocalTime clock_now() {
    {
        std::lock_guard lock(clock_mutex);
        if (is_virtual)
            return civil_from_ms(virtual_ms);
    }
    const auto now = std::chrono::system_clock::now();
    const std::time_t tt = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&tt, &tm);
    LocalTime t{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
    t.hundredth = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000 / 10);
    return t;
}

void clock_sleep(int milliseconds) {
    {
        std::lock_guard lock(clock_mutex);
        if (is_virtual) {
            virtual_ms += milliseconds;
            return;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void use_virtual_clock(const LocalTime &s) {
    std::lock_guard lock(clock_mutex);
    is_virtual = true;
    virtual_ms = days_from_civil(s.year, s.month, s.day) * 86400000 +
                 ((s.hour * 60 + s.minute) * 60 + s.second) * 1000LL + s.hundredth * 10;
}

void use_system_clock() {
    std::lock_guard lock(clock_mutex);
    is_virtual = false;
}

bool virtual_clock() {
    std::lock_guard lock(clock_mutex);
    return is_virtual;
}

void advance_virtual_clock(int milliseconds) {
    std::lock_guard lock(clock_mutex);
    virtual_ms += milliseconds;
}

} // namespace plat
