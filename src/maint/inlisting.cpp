/*
 * Gathers the names of the store's entry lines into a set and answers lookups from it; the set is
 * a snapshot, so later changes to the store do not show.
 */
#include "maint/inlisting.h"

#include <cstring>

#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"

listednames entrynames() {
    listednames names;
    fileentry rec;
    for (int i = 0; i < reccount; ++i) {
        if (virtfetch(i, &rec) != 0 || rec.kind != LINE_ENTRY) continue;
        names.emplace(rec.ent.name, ::strnlen(rec.ent.name, sizeof rec.ent.name));
    }
    return names;
}

int inlisting(const listednames& names, const char* name) {
    return names.count(name) != 0 ? 1 : 0;
}
