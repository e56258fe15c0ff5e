#include "listing/listingdate.h"

#include <cstdio>
#include <cstring>

#include "listing/entry.h"

namespace {

struct mdy {
    int month, day, year;
    int yeardigits;
};

// Up to three numbers of at most two digits each, read left to right: a third digit in a
// row starts the next number, any other character moves on to the next number.
mdy readmdy(const char* text, size_t limit) {
    int value[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int which = 0;
    for (size_t i = 0; i < limit && text[i] != '\0' && which < 3; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (digits[which] == 2 && ++which == 3) break;
            value[which] = value[which] * 10 + (c - '0');
            ++digits[which];
        } else {
            ++which;
        }
    }
    return {value[0], value[1], value[2], digits[2]};
}

constexpr int commonstarts[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int leapstarts[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};

}  // namespace

uint16_t packdate(const char* text) {
    // The marker words begin with capitals, which come after the digits: a date written
    // in digits is not compared with them.
    if (text[0] > '9') {
        if (std::strncmp(text, "OFF-", 4) == 0 || std::strncmp(text, "ARCH", 4) == 0)
            return DATE_OFFLINE;
        if (std::strncmp(text, "DELE", 4) == 0) return DATE_DELETED;
    }
    const mdy d = readmdy(text, DATECOLUMN_WIDTH);
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return 0;
    // Two-digit years: 80-99 are 1980-1999, 00-79 are 2000-2079, so that files dated
    // from 2000 on survive a rewrite and reload of their listing.
    if (d.yeardigits != 2) return 0;
    const int yearfield = d.year >= 80 ? d.year - 80 : d.year + 20;
    return static_cast<uint16_t>(d.month * 32 + d.day + yearfield * 512);
}

char* datetext(uint16_t date, char* buf) {
    if (date == DATE_OFFLINE) {
        std::memcpy(buf, "OFF-LINE", DATETEXT_SIZE);
    } else if (date == DATE_DELETED) {
        std::memcpy(buf, "DELETED ", DATETEXT_SIZE);
    } else {
        // "%02u-%02u-%02u" of month, day and year, each below 100; written digit by digit,
        // as every entry line of a listing being written needs it.
        const unsigned fields[3] = {(date >> 5) & 15u, date & 31u, ((date >> 9) + 1980u) % 100};
        for (int i = 0; i < 3; ++i) {
            buf[3 * i] = static_cast<char>('0' + fields[i] / 10);
            buf[3 * i + 1] = static_cast<char>('0' + fields[i] % 10);
            buf[3 * i + 2] = i < 2 ? '-' : '\0';
        }
    }
    return buf;
}

int comparedates(uint16_t a, uint16_t b) {
    const int years = static_cast<int>(a >> 9) - static_cast<int>(b >> 9);
    if (years != 0) return years;
    const int months = static_cast<int>((a >> 5) & 15) - static_cast<int>((b >> 5) & 15);
    if (months != 0) return months;
    return static_cast<int>(a & 31) - static_cast<int>(b & 31);
}

int32_t datedays(const char* text) {
    mdy d = readmdy(text, DATECOLUMN_WIDTH);
    if (d.month + d.day + d.year == 0) return 0;
    if (d.month < 1 || d.month > 12) return 0;
    if (d.year < 100) d.year += 1900;
    int32_t p = d.year * 36525;
    if (p % 100 == 0 && d.month < 3) --p;
    return (p - 69397500) / 100 + commonstarts[d.month - 1] + d.day;
}

const char* daysdate(int32_t days) {
    static char text[40];
    if (days <= 0) {
        std::memcpy(text, "00-00-00", DATETEXT_SIZE);
        return text;
    }
    const int64_t n = days;
    const int64_t y = (n * 100) / 36525;
    const bool leap = (y * 36525) % 100 == 0;
    const int64_t dayofyear = n - (y * 36525) / 100 + (leap ? 1 : 0);
    const int* starts = leap ? leapstarts : commonstarts;
    int month = 0;
    for (int m = 0; m < 12; ++m) {
        if (starts[m] < dayofyear) month = m;
    }
    std::snprintf(text, sizeof text, "%02d-%02lld-%02lld", month + 1,
                  static_cast<long long>(dayofyear - starts[month]), static_cast<long long>(y));
    return text;
}
