#include "kit/formdate.h"

#include <cstdio>

namespace {

constexpr int COMMON[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int LEAP[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};

// Month, day and year as the listing's date column reads them: digits build a number,
// a third digit in a row starts the next one, any other character moves to the next.
void readnumbers(const char* text, int numbers[3]) {
    int index = 0;
    int digits = 0;
    for (int i = 0; i < 8 && text[i] != '\0' && index < 3; ++i) {
        char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            if (digits == 2) {
                digits = 0;
                if (++index == 3) break;
            }
            numbers[index] = numbers[index] * 10 + (ch - '0');
            ++digits;
        } else {
            ++index;
            digits = 0;
        }
    }
}

}  // namespace

// A month outside 1-12 has no place in the month table: such a text is no date.
int32_t formdays(const char* text) {
    int numbers[3] = {0, 0, 0};
    readnumbers(text, numbers);
    int month = numbers[0];
    int day = numbers[1];
    int year = numbers[2];
    if (month + day + year == 0) return 0;
    if (month < 1 || month > 12) return 0;
    if (year < 100) year += 1900;
    int32_t p = static_cast<int32_t>(year) * 36525;
    if (p % 100 == 0 && month < 3) --p;
    return (p - 69397500) / 100 + COMMON[month - 1] + day;
}

const char* formdate(uint16_t days) {
    static char text[40];
    if (days == 0) return "00-00-00";
    int32_t n = days;
    int32_t years = (n * 100) / 36525;
    bool leap = (years * 36525) % 100 == 0;
    int32_t dayofyear = n - (years * 36525) / 100 + (leap ? 1 : 0);
    const int* starts = leap ? LEAP : COMMON;
    int month = 0;
    for (int m = 0; m < 12; ++m)
        if (starts[m] < dayofyear) month = m;
    snprintf(text, sizeof text, "%02d-%02d-%02d", month + 1,
             static_cast<int>(dayofyear - starts[month]), static_cast<int>(years));
    return text;
}
