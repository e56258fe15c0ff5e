// The exact bytes of the plain listing line, for each kind of record and at the limits of
// its fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "listing/entry.h"
#include "listing/listingdate.h"
#include "listing/listingload.h"

namespace {

// Copies at most size - 1 bytes, so the field stays NUL-terminated.
void setfield(char* field, size_t size, const char* text) {
    // No NUL is copied; the terminator is the zero already in the field, so the record must be
    // zeroed first, as entry() does with rec{}.
    std::memcpy(field, text, std::min(std::strlen(text), size - 1));
}

fileentry entry(const char* name, int32_t size, uint16_t date, const char* desc) {
    fileentry rec{};
    rec.kind = LINE_ENTRY;
    setfield(rec.ent.name, sizeof rec.ent.name, name);
    rec.ent.size = size;
    rec.ent.date = date;
    setfield(rec.ent.desc, sizeof rec.ent.desc, desc);
    return rec;
}

// Unlike setfield this may fill the field to its last byte and leave no NUL, which lets a case
// check that formatline stops by itself.
fileentry textline(uint16_t kind, const std::string& text) {
    fileentry rec{};
    rec.kind = kind;
    char* field = kind == LINE_SECONDARY ? rec.sec.text : rec.txt.text;
    const size_t room = kind == LINE_SECONDARY ? sizeof rec.sec.text : sizeof rec.txt.text;
    std::memcpy(field, text.data(), std::min(text.size(), room));
    return rec;
}

// Packed as on DOS: day in the low 5 bits, month times 32, years since 1980 times 512. Here 4 +
// 192 + 4096 = 4292.
constexpr uint16_t JUNE_4_88 = 6 * 32 + 4 + 8 * 512;

TEST(Formatline, WritesEachKindExactly) {
    const std::string desc45(45, 'd');
    struct linecase {
        fileentry rec;
        std::string line;
    };
    // The size is right-aligned in nine columns but never cut: 2147483647 takes ten and
    // -2147483648 eleven, which pushes the date to the right. An empty name still fills its twelve
    // columns, and an empty description leaves the two blanks after the date. Text that fills its
    // field loses the last byte, so 81 characters print as 80 and 100 as 99.
    const linecase cases[] = {
        {entry("LS_OS2.ARC", 21504, JUNE_4_88, "Unix-like dir lister"),
         "LS_OS2.ARC      21504  06-04-88  Unix-like dir lister"},
        {entry("ABCDEFGH.ZIP", 0, DATE_OFFLINE, ""), "ABCDEFGH.ZIP        0  OFF-LINE  "},
        {entry("A", 1234567890, DATE_DELETED, "x"), "A           1234567890  DELETED   x"},
        {entry("NEG.TXT", -5, JUNE_4_88, "odd"), "NEG.TXT            -5  06-04-88  odd"},
        {entry("", 7, JUNE_4_88, desc45.c_str()), "                    7  06-04-88  " + desc45},
        {entry("B.ZIP", 2147483647, 1 * 32 + 15 + 46 * 512, "max"),
         "B.ZIP       2147483647  01-15-26  max"},
        {entry("C.ZIP", -2147483647 - 1, JUNE_4_88, "min"),
         "C.ZIP       -2147483648  06-04-88  min"},
        {textline(LINE_SECONDARY, "                                 | more"),
         "                                 | more"},
        {textline(LINE_SECONDARY, std::string(81, 's')), std::string(80, 's')},
        {textline(LINE_TEXT, "-- a sub-title --"), "-- a sub-title --"},
        {textline(LINE_TEXT, std::string(100, 't')), std::string(99, 't')},
        {textline(LINE_TEXT, ""), ""},
    };
    for (const linecase& c : cases) {
        char out[PLAINLINE_SIZE];
        EXPECT_EQ(std::string(formatline(&c.rec, out)), c.line);
    }
}

TEST(Formatline, FullFieldsStopAtTheirLastByte) {
    // Fields filled to their last byte (no NUL) are cut at their printed width.
    fileentry rec{};
    rec.kind = LINE_ENTRY;
    // The name field has one byte more than the 12 printed and the description one more than the
    // 45, so a formatter that trusted a NUL would run on into the next field.
    std::memset(rec.ent.name, 'N', sizeof rec.ent.name);
    std::memset(rec.ent.desc, 'D', sizeof rec.ent.desc);
    rec.ent.size = 1;
    rec.ent.date = JUNE_4_88;
    char out[PLAINLINE_SIZE];
    EXPECT_EQ(std::string(formatline(&rec, out)),
              std::string(12, 'N') + "        1  06-04-88  " + std::string(45, 'D'));
}

TEST(Datetext, WritesEveryFieldWithTwoDigits) {
    char buf[DATETEXT_SIZE];
    // Date 0 has month 0, day 0 and year 1980, and is written as it stands, without a check.
    EXPECT_STREQ(datetext(0, buf), "00-00-80");
    // The largest year, 1980 + 127 = 2107, shows that just the last two digits are written.
    EXPECT_STREQ(datetext(12 * 32 + 31 + 127 * 512, buf), "12-31-07");
    EXPECT_STREQ(datetext(15 * 32 + 31 + 19 * 512, buf), "15-31-99");  // no such month
}

}  // namespace
