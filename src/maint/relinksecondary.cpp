/*
 * Turns text lines holding a "|" into secondary records that carry the name, date and line number
 * of their owner and a running number. One pass goes from the nearest entry above the first
 * changed line to the last changed line and tracks the current owner: entries and existing
 * secondary lines set it, plain text clears it. It relies on barfirst and barlast still matching
 * the store's indexes.
 */
#include "maint/relinksecondary.h"

#include <cstring>

#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "maint/editlines.h"
#include "maint/editlisting.h"

namespace {

struct owner {
    bool present = false;
    char name[13] = {};
    uint16_t date = 0;
    uint16_t line = 0;
    uint16_t seq = 0;
};

void takeentry(owner& o, const fileentry& rec) {
    o.present = true;
    std::memcpy(o.name, rec.ent.name, sizeof o.name);
    o.name[sizeof o.name - 1] = '\0';
    o.date = rec.ent.date;
    o.line = rec.ent.lineno;
    // Numbering starts over with each entry, so its first converted line gets 1.
    o.seq = 0;
}

// The record of an entry line at or before `from`, or -1.
int entryabove(int from) {
    fileentry rec{};
    for (int i = from; i >= 0; --i) {
        virtfetch(i, &rec);
        if (rec.kind == LINE_ENTRY) return i;
    }
    return -1;
}

void makesecondary(fileentry& rec, owner& o) {
    char text[sizeof rec.sec.text];
    // The text is copied out first because the memset below wipes the record that holds it.
    std::memcpy(text, rec.txt.text, sizeof text - 1);
    text[sizeof text - 1] = '\0';
    std::memset(&rec, 0, sizeof rec);
    rec.kind = LINE_SECONDARY;
    std::memcpy(rec.sec.text, text, sizeof text);
    std::memcpy(rec.sec.ownername, o.name, sizeof rec.sec.ownername);
    rec.sec.ownerdate = o.date;
    rec.sec.ownerline = o.line;
    rec.sec.seq = ++o.seq;
}

}  // namespace

void relinksecondary() {
    if (barfirst == 0xFFFF || barfirst >= reccount) return;
    const int start = entryabove(barfirst);
    if (start < 0) return;
    fileentry rec{};
    virtfetch(start, &rec);
    if (rec.ent.lineno == 0) return;
    owner current;
    takeentry(current, rec);
    int last = barlast < reccount ? barlast : reccount - 1;
    for (int i = start + 1; i <= last; ++i) {
        virtfetch(i, &rec);
        if (rec.kind == LINE_ENTRY) {
            takeentry(current, rec);
        } else if (rec.kind == LINE_SECONDARY) {
            // An existing secondary line supplies the owner and the number reached: after one with
            // seq 3, the next converted line gets 4.
            current.present = true;
            std::memcpy(current.name, rec.sec.ownername, sizeof current.name);
            current.date = rec.sec.ownerdate;
            current.line = rec.sec.ownerline;
            current.seq = rec.sec.seq;
        } else if (rec.kind == LINE_MORE) {
            continue;  // the rest of the line before, whatever that line became
        } else if (current.present && std::strchr(rec.txt.text, '|') != nullptr) {
            // What a secondary record cannot hold stays on the line, in a record of its own.
            if (std::strlen(rec.txt.text) > SECONDARYLINE_MAX) {
                // The tail is saved before the line is converted. If that fails, the line stays
                // plain text and, like any plain text, ends the owner's run.
                if (!insertmore(i, rec.txt.text + SECONDARYLINE_MAX)) {
                    current.present = false;
                    continue;
                }
                ++last;
            }
            makesecondary(rec, current);
            virtupdate(i, &rec);
        } else {
            current.present = false;
        }
    }
}
