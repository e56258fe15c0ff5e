// The member lines of an ARC archive: fixed line templates filled in place, with the
// archive's own number formatting (thousands commas); an error line ends the listing
// and the totals of what was listed follow.
#include "viewers/arcview.h"

#include <cstdint>
#include <cstring>

#include "archives/arcread.h"
#include "viewers/archivedate.h"
#include "viewers/saving.h"
#include "viewers/viewframe.h"

namespace {

// Member line and its fields (positions counted from 0).
constexpr char MEMBER_TEMPLATE[] =
    "                        0             xx%              dd mmm yy  hh:mm";
constexpr int SIZE_END = 24;
constexpr int METHOD_AT = 27;
constexpr int SAVING_END = 39;
constexpr int SIGN_AT = 37;
constexpr int SAVING_SHOWN_MAX = 99;
constexpr int PACKED_END = 52;
constexpr int DAY_AT = 55;
constexpr int MONTH_AT = 58;
constexpr int YEAR_AT = 62;
constexpr int HOUR_AT = 66;
constexpr int MINUTE_AT = 69;
static_assert(sizeof MEMBER_TEMPLATE - 1 == 71);
static_assert(MEMBER_TEMPLATE[SIZE_END] == '0' && MEMBER_TEMPLATE[SAVING_END + 1] == '%');
static_assert(MEMBER_TEMPLATE[DAY_AT] == 'd' && MEMBER_TEMPLATE[MONTH_AT] == 'm');
static_assert(MEMBER_TEMPLATE[YEAR_AT] == 'y' && MEMBER_TEMPLATE[HOUR_AT + 2] == ':');

constexpr char TOTALS_DASHES[] = "----------     ----------            ----  ----------";
constexpr char TOTALS_TEMPLATE[] = "                                        %            ";
constexpr int COUNT_END = 9;
static_assert(sizeof TOTALS_TEMPLATE - 1 == 53 && TOTALS_TEMPLATE[SAVING_END + 1] == '%');

const char* const METHOD_NAMES[ARC_LAST_METHOD + 1] = {
    "",         "  ----- ", "  ----- ", " Packed ", "Squeezed",
    "crunched", "crunched", "Crunched", "Crunched", "Squashed"};

// The run state of one listing.
struct arcrun {
    uint32_t count;
    uint32_t sizetotal;
    uint32_t packedtotal;
    int result;
    char line[sizeof MEMBER_TEMPLATE];
    char totals[sizeof TOTALS_TEMPLATE];
};

arcrun run;

int arcshow(const char* text) {
    return viewline(text);
}

// Two ASCII digits of a value 0-99 (larger values keep their last two digits).
void arc2digits(int value, char* at) {
    value %= 100;
    at[0] = static_cast<char>('0' + value / 10);
    at[1] = static_cast<char>('0' + value % 10);
}

// Date and time are written for every member, 0 included: a member's line never keeps
// what the member above it showed.
void arcdate(uint16_t date) {
    arc2digits(dosday(date), run.line + DAY_AT);
    memcpy(run.line + MONTH_AT, monthname(dosmonth(date)), 3);
    arc2digits(shortyear(dosyearfield(date)), run.line + YEAR_AT);
}

void arctime(uint16_t time) {
    arc2digits(doshour(time), run.line + HOUR_AT);
    run.line[HOUR_AT + 2] = ':';
    arc2digits(dosminute(time), run.line + MINUTE_AT);
}

// 8 packed decimal digits of a 32-bit value by shift-and-add-3; what does not fit in 8
// digits is shifted out, so the result is the value modulo 100,000,000.
uint32_t arcbcd(uint32_t value) {
    uint32_t bcd = 0;
    for (int bit = 31; bit >= 0; --bit) {
        for (int digit = 0; digit < 8; ++digit) {
            const int shift = digit * 4;
            if (((bcd >> shift) & 0xF) >= 5) bcd += 3u << shift;
        }
        bcd = (bcd << 1) | ((value >> bit) & 1);
    }
    return bcd;
}

// The 8 digits ending at `end`, leading zeros as blanks, the last digit always shown.
void arcdigits(uint32_t bcd, char* text, int end) {
    bool leading = true;
    for (int digit = 7; digit >= 0; --digit) {
        const int value = (bcd >> (digit * 4)) & 0xF;
        if (value != 0 || digit == 0) leading = false;
        text[end - digit] = leading ? ' ' : static_cast<char>('0' + value);
    }
}

// Blanks the two positions before the field and puts thousands commas into the number,
// moving its upper digits left (up to those two positions).
void arccommas(char* text, int end) {
    text[end - 9] = ' ';
    text[end - 8] = ' ';
    int digits = 0;
    while (digits < 8 && text[end - digits] != ' ') ++digits;
    if (digits >= 4) {
        memmove(text + end - digits, text + end - digits + 1, static_cast<size_t>(digits - 3));
        text[end - 3] = ',';
    }
    if (digits >= 7) {
        memmove(text + end - digits - 1, text + end - digits, static_cast<size_t>(digits - 6));
        text[end - 7] = ',';
    }
}

void arcnum(uint32_t value, char* text, int end) {
    arcdigits(arcbcd(value), text, end);
    arccommas(text, end);
}

// The saving field ending at SAVING_END and its sign: the sign covers the field's third
// digit, so a saving is shown up to 99 either way.
void arcsaving(uint32_t size, uint32_t packed, char* text) {
    const int saving = savedpercent(size, packed);
    const int shown = saving < 0 ? -saving : saving;
    arcnum(static_cast<uint32_t>(shown > SAVING_SHOWN_MAX ? SAVING_SHOWN_MAX : shown), text,
           SAVING_END);
    text[SIGN_AT] = saving < 0 ? '-' : ' ';
}

void memberline(const arcmember& head) {
    const size_t namelen = strnlen(head.name, ARC_NAME_FIELD);
    memset(run.line, ' ', ARC_NAME_FIELD);
    memcpy(run.line, head.name, namelen);
    run.count += 1;
    arcsaving(head.size, head.packed, run.line);
    memcpy(run.line + METHOD_AT, METHOD_NAMES[head.method], 8);
    arcnum(head.packed, run.line, PACKED_END);
    run.packedtotal += head.packed;
    arcnum(head.size, run.line, SIZE_END);
    run.sizetotal += head.size;
    arcdate(head.date);
    arctime(head.time);
}

// The members up to the end marker: false when Esc at a page pause ended the listing.
// An error has its line shown and leaves the result -1.
bool listmembers(arcreader& reader) {
    for (;;) {
        arcmember head{};
        const arcstep step = reader.next(head);
        if (step == arcstep::end) return true;
        if (step != arcstep::member) {
            arcshow(step == arcstep::ioerror ? "I/O error reading file" : "Invalid archive format");
            run.result = -1;
            return true;
        }
        memberline(head);
        if (arcshow(run.line) != 0) return false;
    }
}

void showtotals() {
    memcpy(run.totals, TOTALS_TEMPLATE, sizeof TOTALS_TEMPLATE);
    arcnum(run.count, run.totals, COUNT_END);
    arcnum(run.sizetotal, run.totals, SIZE_END);
    arcnum(run.packedtotal, run.totals, PACKED_END);
    arcsaving(run.sizetotal, run.packedtotal, run.totals);
    arcshow(TOTALS_DASHES);
    arcshow(run.totals);
}

}  // namespace

int arcview(const char* path) {
    run = arcrun{};
    memcpy(run.line, MEMBER_TEMPLATE, sizeof MEMBER_TEMPLATE);
    arcreader reader;
    if (!reader.open(path)) return -1;
    if (!listmembers(reader)) return 0;
    if (run.count > 0) showtotals();
    return run.result;
}
