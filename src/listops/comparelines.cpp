#include "listops/comparelines.h"

#include <cstring>

#include "listing/busy.h"
#include "listing/listingdate.h"

namespace {

constexpr size_t TEXTKEY = 12;          // a text line sorts by its first 12 characters
constexpr size_t TEXTDATE_MINLEN = 25;  // a text line carries a date from this length on
constexpr size_t TEXTDATE_END = 31;

// The date in a text line's date column; 0 (no date) for a line too short to carry one.
uint16_t textdate(const char* text) {
    if (std::strlen(text) < TEXTDATE_MINLEN) return 0;
    char column[TEXTDATE_END - DATECOLUMN + 1];
    std::memcpy(column, text + DATECOLUMN, TEXTDATE_END - DATECOLUMN);
    column[TEXTDATE_END - DATECOLUMN] = '\0';
    return packdate(column);
}

void setname(sortkey& key, const char* name, size_t length) {
    std::memset(key.name, 0, sizeof key.name);
    std::memcpy(key.name, name, strnlen(name, length));
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

sortkey linekey(const fileentry& rec, int index) {
    sortkey key{};
    key.index = index;
    if (rec.kind == LINE_ENTRY) {
        setname(key, rec.ent.oldname, ENTRYNAME_MAX);
        key.date = rec.ent.date;
    } else if (rec.kind == LINE_SECONDARY) {
        setname(key, rec.sec.ownername, ENTRYNAME_MAX);
        key.date = rec.sec.ownerdate;
    } else {
        setname(key, rec.txt.text, TEXTKEY);
        key.date = textdate(rec.txt.text);
    }
    return key;
}

int comparelines(const sortkey& a, const sortkey& b, int order) {
    busytick();
    const bool bydate = order == SORT_DATEUP || order == SORT_DATEDOWN;
    int c = 0;
    if (bydate) {
        c = sign(comparedates(a.date, b.date));
        if (order == SORT_DATEDOWN) c = -c;
    }
    if (c == 0) {
        c = sign(std::strcmp(a.name, b.name));
        if (order == SORT_NAMEDOWN) c = -c;
    }
    return c != 0 ? c : sign(a.index - b.index);
}
