/*
 * Gathers the entry names of the store into a set and looks names up in it; both sides pass
 * through namekey, so ASCII case makes no difference.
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
        // strnlen stops at the field's end, so the name needs no terminator.
        names.emplace(
            namekey(std::string(rec.ent.name, ::strnlen(rec.ent.name, sizeof rec.ent.name))));
    }
    return names;
}

std::string namekey(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

int inlisting(const listednames& names, const char* name) {
    return names.count(namekey(name)) != 0 ? 1 : 0;
}
