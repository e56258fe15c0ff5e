/*
 * Converts between Unix times and packed DOS dates in local time, holding each field to its range
 * in both directions.
 */
#include "platform/dos_dates.h"

#include <algorithm>

namespace {

std::tm civil(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return tm;
}

}  // namespace

void dospackdate(time_t when, uint16_t* date, uint16_t* time) {
    std::tm tm{};
    localtime_r(&when, &tm);
    if (tm.tm_year + 1900 < 1980) tm = civil(1980, 1, 1, 0, 0, 0);
    // Past 2107 the year no longer fits its seven bits: 2108 would give 128 << 9 = 65536, which
    // the cast cuts to 0, meaning 1980.
    if (tm.tm_year + 1900 > 2107) tm = civil(2107, 12, 31, 23, 59, 58);
    *date = static_cast<uint16_t>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    *time = static_cast<uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

time_t dosunpackdate(uint16_t date, uint16_t time) {
    std::tm tm = civil(1980 + (date >> 9), std::clamp((date >> 5) & 0x0F, 1, 12),
                       std::max(date & 0x1F, 1), std::min(time >> 11, 23),
                       std::min((time >> 5) & 0x3F, 59), std::min((time & 0x1F) * 2, 58));
    // Lets mktime decide whether summer time applied.
    tm.tm_isdst = -1;
    return mktime(&tm);
}
