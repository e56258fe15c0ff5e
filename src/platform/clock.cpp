/*
 * Gives the date and time from the system clock, or from a stored copy while the clock is frozen.
 * The copy moves through clockset and clockadvance alone, and both normalize it.
 */
#include "platform/clock.h"

#include <ctime>

namespace {

bool frozen = false;
dosdatetime frozenat{};

// Lets mktime carry a field that is too large and find the weekday: 10:59 with 75 seconds becomes
// 11:00:15. Hundredths are not touched.
void normalize(dosdatetime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    std::time_t when = std::mktime(&tm);
    std::tm out{};
    localtime_r(&when, &out);
    t.year = out.tm_year + 1900;
    t.month = out.tm_mon + 1;
    t.day = out.tm_mday;
    t.dayofweek = out.tm_wday;
    t.hour = out.tm_hour;
    t.minute = out.tm_min;
    t.second = out.tm_sec;
}

}  // namespace

void clocknow(dosdatetime* out) {
    if (frozen) {
        *out = frozenat;
        return;
    }
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    out->year = tm.tm_year + 1900;
    out->month = tm.tm_mon + 1;
    out->day = tm.tm_mday;
    out->dayofweek = tm.tm_wday;
    out->hour = tm.tm_hour;
    out->minute = tm.tm_min;
    out->second = tm.tm_sec;
    out->hundredths = static_cast<int>(ts.tv_nsec / 10000000);
}

void clockset(const dosdatetime& when) {
    frozen = true;
    frozenat = when;
    normalize(frozenat);
}

void clockadvance(unsigned hundredths) {
    if (!frozen) return;
    // Hundredths are carried by hand, as std::tm has no field for them: 80 plus 250 is 330, so 30
    // stay and 3 seconds are added.
    unsigned total = static_cast<unsigned>(frozenat.hundredths) + hundredths;
    frozenat.hundredths = static_cast<int>(total % 100);
    frozenat.second += static_cast<int>(total / 100);
    normalize(frozenat);
}

void clockreal() {
    frozen = false;
}

bool clockfrozen() {
    return frozen;
}
