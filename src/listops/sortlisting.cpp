#include "listing/entry.h"
#include "listing/records.h"
#include "listing/virtual.h"
#include "listops/comparelines.h"

namespace {

// A text record whose last word is set (a text of 99 characters) ends the trailer scan.
bool trailertext(const fileentry& rec) {
    return rec.kind == LINE_TEXT && rec.txt.text[98] == '\0' && rec.txt.text[99] == '\0';
}

}  // namespace

sortrange middlerange(int count) {
    fileentry rec;
    int leading = 0;
    while (leading < count) {
        virtfetch(leading, &rec);
        if (rec.kind != LINE_TEXT) break;
        ++leading;
    }
    int end = count;
    while (end > leading) {
        virtfetch(end - 1, &rec);
        if (!trailertext(rec)) break;
        --end;
    }
    return {leading, end - leading};
}

void sortmiddle(const sortrange& range, int order) {
    sortorder = order;
    sortrecords(slottab + range.first, range.count, sizeof(vslot), comparelines, swaprecs);
}
