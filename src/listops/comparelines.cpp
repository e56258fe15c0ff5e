#include "listops/comparelines.h"

#include <cstring>

#include "listing/busy.h"
#include "listing/entry.h"
#include "listing/listingdate.h"
#include "listing/virtual.h"

int sortorder = SORT_NONE;

namespace {

constexpr size_t TEXTKEY = 12;          // a text line sorts by its first 12 characters
constexpr size_t TEXTDATE_MINLEN = 25;  // a text line carries a date from this length on
constexpr size_t TEXTDATE_END = 31;

int strcompare(const char* a, const char* b) {
    return std::strcmp(a, b);
}
int prefixcompare(const char* a, const char* b, size_t n) {
    return std::strncmp(a, b, n);
}

// Tie-break between two lines that carry line indexes: the earlier line first.
int lineorder(unsigned a, unsigned b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The name rule (orders 1 and 3). `down` negates the string comparisons only.
int bynames(const fileentry& a, const fileentry& b, bool down) {
    const int sign = down ? -1 : 1;
    switch (a.kind) {
        case LINE_ENTRY:
            if (b.kind == LINE_ENTRY) {
                const int c = strcompare(a.ent.oldname, b.ent.oldname);
                return c != 0 ? sign * c : lineorder(a.ent.lineno, b.ent.lineno);
            }
            if (b.kind == LINE_SECONDARY) {
                const int c = strcompare(a.ent.oldname, b.sec.ownername);
                if (c != 0) return sign * c;
                return a.ent.lineno == b.sec.ownerline ? -1
                                                       : lineorder(a.ent.lineno, b.sec.ownerline);
            }
            return sign * prefixcompare(a.ent.oldname, b.txt.text, std::strlen(a.ent.oldname));
        case LINE_SECONDARY:
            if (b.kind == LINE_SECONDARY) {
                if (a.sec.ownerline == b.sec.ownerline) return a.sec.seq - b.sec.seq;
                const int c = strcompare(a.sec.ownername, b.sec.ownername);
                return c != 0 ? sign * c : lineorder(a.sec.ownerline, b.sec.ownerline);
            }
            if (b.kind == LINE_ENTRY) {
                const int c = strcompare(a.sec.ownername, b.ent.oldname);
                if (c != 0) return sign * c;
                return a.sec.ownerline == b.ent.lineno ? 1
                                                       : lineorder(a.sec.ownerline, b.ent.lineno);
            }
            return -1;
        default:
            if (b.kind == LINE_ENTRY)
                return sign * prefixcompare(a.txt.text, b.ent.oldname, std::strlen(b.ent.oldname));
            if (b.kind == LINE_SECONDARY) return 1;
            return sign * prefixcompare(a.txt.text, b.txt.text, TEXTKEY);
    }
}

// The date a text line carries in its date column, or false when it is too short to.
bool textdate(const fileentry& rec, uint16_t* date) {
    if (std::strlen(rec.txt.text) < TEXTDATE_MINLEN) return false;
    char column[TEXTDATE_END - DATECOLUMN + 1];
    std::memcpy(column, rec.txt.text + DATECOLUMN, TEXTDATE_END - DATECOLUMN);
    column[TEXTDATE_END - DATECOLUMN] = '\0';
    *date = packdate(column);
    return true;
}

// The date the date rule (orders 2 and 4) compares a line by; false for a short text line.
bool linedate(const fileentry& rec, uint16_t* date) {
    if (rec.kind == LINE_ENTRY) {
        *date = rec.ent.date;
        return true;
    }
    if (rec.kind == LINE_SECONDARY) {
        *date = rec.sec.ownerdate;
        return true;
    }
    return textdate(rec, date);
}

int bydates(const fileentry& a, const fileentry& b, bool down) {
    // The fixed results and the own-entry cases of the name rule keep their meaning here.
    if (a.kind == LINE_TEXT && b.kind == LINE_SECONDARY) return 1;
    if (a.kind == LINE_SECONDARY && b.kind == LINE_TEXT) return -1;
    if (a.kind == LINE_SECONDARY && b.kind == LINE_SECONDARY && a.sec.ownerline == b.sec.ownerline)
        return a.sec.seq - b.sec.seq;
    uint16_t da = 0, db = 0;
    if (linedate(a, &da) && linedate(b, &db)) {
        const int c = comparedates(da, db);
        if (c != 0) return down ? -c : c;
    }
    return bynames(a, b, false);
}

int comparerecords(const fileentry& a, const fileentry& b, int order) {
    switch (order) {
        case SORT_NAMEUP:
            return bynames(a, b, false);
        case SORT_NAMEDOWN:
            return bynames(a, b, true);
        case SORT_DATEUP:
            return bydates(a, b, false);
        case SORT_DATEDOWN:
            return bydates(a, b, true);
        default:
            return 0;
    }
}

}  // namespace

int comparelines(const void* a, const void* b) {
    fileentry copya, copyb;
    const fileentry& ra = virtrecord(static_cast<const vslot*>(a), copya);
    const fileentry& rb = virtrecord(static_cast<const vslot*>(b), copyb);
    busytick();
    return comparerecords(ra, rb, sortorder);
}
