/*
 * Converts a record between entry and text form at its own index: fetch, build the other form,
 * store it back. A record of an unsuitable kind, or one that cannot be fetched, stays as it is.
 * Only the way from text to entry can add a record, for a description too long for the entry.
 */
#include <cstdio>
#include <cstring>

#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "maint/editlines.h"
#include "maint/namecheck.h"

void entrytotext(int index) {
    fileentry rec;
    if (virtfetch(index, &rec) != 0 || rec.kind != LINE_ENTRY) return;
    char line[PLAINLINE_SIZE];
    formatline(&rec, line);
    fileentry text{};
    text.kind = LINE_TEXT;
    std::snprintf(text.txt.text, sizeof text.txt.text, "%.99s", line);
    virtstore(index, &text);
}

// Goes in directly after `index`, ahead of LINE_MORE records already there; reccount grows only
// when the insert succeeded.
bool insertmore(int index, const char* text) {
    fileentry more{};
    more.kind = LINE_MORE;
    std::snprintf(more.txt.text, sizeof more.txt.text, "%.99s", text);
    if (virtinsert(&more, index + 1, reccount) != 0) return false;
    ++reccount;
    return true;
}

void texttoentry(int index, int conf, int dir) {
    fileentry rec;
    if (virtfetch(index, &rec) != 0) return;
    if (rec.kind != LINE_TEXT && rec.kind != LINE_SECONDARY) return;
    char line[sizeof rec.txt.text];
    std::snprintf(line, sizeof line, "%s",
                  rec.kind == LINE_SECONDARY ? rec.sec.text : rec.txt.text);
    fileentry entry;
    // The loader's rules: no leading blank, 30 characters at least, a date in columns 23-30.
    if (!makeentry(line, static_cast<uint8_t>(conf), static_cast<uint16_t>(dir), &entry)) return;
    if (!acceptname(entry.ent.name)) return;
    constexpr size_t ENTRY_END = DESCCOLUMN + ENTRYDESC_MAX;
    // The overflow is inserted before the entry replaces the text, so a failed insert leaves the
    // text line whole.
    if (std::strlen(line) > ENTRY_END && !insertmore(index, line + ENTRY_END)) return;
    virtstore(index, &entry);
}
