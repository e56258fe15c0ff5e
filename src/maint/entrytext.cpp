#include <cstdio>

#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "maint/editlines.h"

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

void texttoentry(int index, int conf, int dir) {
    fileentry rec;
    if (virtfetch(index, &rec) != 0 || rec.kind == LINE_ENTRY) return;
    char line[sizeof rec.txt.text];
    std::snprintf(line, sizeof line, "%s",
                  rec.kind == LINE_SECONDARY ? rec.sec.text : rec.txt.text);
    fileentry entry;
    // The loader's rules: no leading blank, 30 characters at least, a date in columns 23-30.
    if (!makeentry(line, static_cast<uint8_t>(conf), static_cast<uint16_t>(dir), &entry)) return;
    virtstore(index, &entry);
}
