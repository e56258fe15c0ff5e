/*
 * Tests the two date forms the listing uses. Packdate and datetext convert between column text and
 * a packed 16-bit date, which also has two marker values for files that are off-line or deleted,
 * and comparedates orders such values. Datedays and daysdate convert between text and a running
 * day count from 1900. The two forms read a two-digit year differently: 00 is 2000 when packed but
 * 1900 in the day count.
 */
#include "listing/listingdate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "listing/entry.h"

namespace {

// Takes the full year, so a case states which century it expects. For 12-25-1991 the value is 384
// + 25 + 11 * 512 = 6041.
constexpr uint16_t packed(int month, int day, int year) {
    return static_cast<uint16_t>(month * 32 + day + (year - 1980) * 512);
}

struct packcase {
    const char* text;
    uint16_t expected;
};

TEST(Packdate, ReadsDatesMarkersAndRejectsTheRest) {
    // Two-digit years from 80 to 99 belong to the 1900s and those from 00 to 79 to the 2000s. A
    // result of 0 means no date. The markers are known by their first letters, in capitals: ARCH
    // and DELE are enough, while off-line in small letters is refused.
    const packcase cases[] = {
        {"12-25-91", packed(12, 25, 1991)},
        {"12/25/91", packed(12, 25, 1991)},
        {"122591", packed(12, 25, 1991)},
        {"1-5-91", packed(1, 5, 1991)},
        {"02-30-91", packed(2, 30, 1991)},  // day 30 of February is not checked
        {"01-01-80", packed(1, 1, 1980)},
        {"12-31-99", packed(12, 31, 1999)},
        {"01-15-26", packed(1, 15, 2026)},
        {"01-01-00", packed(1, 1, 2000)},
        {"01-01-79", packed(1, 1, 2079)},
        {"13-01-91", 0},
        {"00-10-91", 0},
        {"01-32-91", 0},
        {" 1-5-91", 0},  // the blank uses up the month
        {"1-5-9", 0},    // a one-digit year is no year
        {"12-25", 0},
        {"", 0},
        {"OFF-LINE", DATE_OFFLINE},
        {"OFF-SITE", DATE_OFFLINE},
        {"ARCH", DATE_OFFLINE},
        {"ARCHIVED", DATE_OFFLINE},
        {"DELETED ", DATE_DELETED},
        {"DELE", DATE_DELETED},
        {"off-line", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(packdate(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Packdate, ReadsTheDateColumnOfALongerLine) {
    EXPECT_EQ(packdate("06-04-88  Unix-like dir lister"), packed(6, 4, 1988));
    // The date column is eight characters wide, so it ends after the two blanks here and the 91
    // behind it is not seen.
    EXPECT_EQ(packdate("12-25-  91"), 0);
}

TEST(Datetext, WritesMarkersAndTwoDigitYears) {
    char buf[DATETEXT_SIZE];
    EXPECT_STREQ(datetext(DATE_OFFLINE, buf), "OFF-LINE");
    EXPECT_STREQ(datetext(DATE_DELETED, buf), "DELETED ");
    EXPECT_STREQ(datetext(packed(6, 4, 1988), buf), "06-04-88");
    EXPECT_STREQ(datetext(packed(1, 15, 2026), buf), "01-15-26");
    EXPECT_STREQ(datetext(packed(12, 31, 2079), buf), "12-31-79");
}

TEST(Datetext, EveryReadableDateRoundTrips) {
    char buf[DATETEXT_SIZE];
    // These hundred years are the ones a two-digit year can stand for; 2080 would read back as
    // 1980. Day 31 is tried in each month because packdate does not check the length of a month.
    for (int year = 1980; year <= 2079; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const uint16_t date = packed(month, day, year);
                ASSERT_EQ(packdate(datetext(date, buf)), date) << buf;
            }
        }
    }
}

TEST(Comparedates, OrdersFieldByFieldWithMarkersLast) {
    EXPECT_LT(comparedates(packed(12, 31, 1999), packed(1, 1, 2000)), 0);
    // A later month wins over a higher day: March 1 comes after February 28.
    EXPECT_GT(comparedates(packed(3, 1, 1991), packed(2, 28, 1991)), 0);
    EXPECT_EQ(comparedates(packed(3, 1, 1991), packed(3, 1, 1991)), 0);
    EXPECT_GT(comparedates(DATE_DELETED, packed(12, 31, 2079)), 0);
    EXPECT_LT(comparedates(DATE_DELETED, DATE_OFFLINE), 0);
}

TEST(Datedays, CountsFromTheFirstOfJanuary1900) {
    EXPECT_EQ(datedays("01-01-00"), 1);
    // January 1, 1984 is day 30681, and February 29 is 59 days later.
    EXPECT_EQ(datedays("02-29-84"), 30740);
    EXPECT_EQ(datedays("03-01-84"), 30741);
    EXPECT_EQ(datedays("00-00-00"), 0);
    EXPECT_EQ(datedays(""), 0);
    EXPECT_EQ(datedays("13-01-91"), 0);  // no month 13 in the table
    EXPECT_EQ(datedays("00-05-91"), 0);
}

TEST(Daysdate, InvertsDatedays) {
    EXPECT_STREQ(daysdate(30741), "03-01-84");
    EXPECT_STREQ(daysdate(0), "00-00-00");
    EXPECT_STREQ(daysdate(-5), "00-00-00");
    for (const char* text : {"01-01-85", "12-31-84", "02-29-84", "07-04-99", "02-28-91"}) {
        EXPECT_STREQ(daysdate(datedays(text)), text);
    }
    // Every day from 1901 to 1999 (1900's own January and February aside, where the
    // count's leap-year rounding makes day 1 read back as 01-02-00).
    const int monthdays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // This is day 366, since 1900 counts 365 days. From here each calendar day must add exactly
    // one.
    int32_t expected = datedays("01-01-01");
    for (int year = 1; year <= 99; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // Dividing by 4 is enough for leap years here, as no century year lies between 1901
            // and 1999.
            const int last = month == 2 && year % 4 != 0 ? 28 : monthdays[month - 1];
            for (int day = 1; day <= last; ++day) {
                char text[32];
                std::snprintf(text, sizeof text, "%02d-%02d-%02d", month, day, year);
                ASSERT_EQ(datedays(text), expected) << text;
                ASSERT_STREQ(daysdate(expected), text);
                ++expected;
            }
        }
    }
    // One hundred years past 1900 the year is written with three digits, as 100 and not 00.
    EXPECT_EQ(std::string(daysdate(datedays("01-01-00") + 100 * 36525 / 100)).substr(6), "100");
    // The largest count has no meaningful date; the call just has to return some text.
    EXPECT_NE(daysdate(INT32_MAX), nullptr);
}

}  // namespace
