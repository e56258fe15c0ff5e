/*
 * Searches a directory and appends an entry to the record store for each file absent from the
 * entry names, which are gathered once beforehand.
 */
#include "maint/adddiskfiles.h"

#include <cstring>

#include "listing/busy.h"
#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/strings.h"
#include "listing/virtual.h"
#include "maint/inlisting.h"
#include "platform/dos.h"

namespace {

constexpr const char* ALLFILES = "*.*";

fileentry diskentry(const findarea& file, uint8_t conf, uint16_t dir) {
    fileentry rec{};
    rec.kind = LINE_ENTRY;
    rec.ent.found = FOUND_ADDED;
    // Old and new name, and likewise both dates, start equal because applyentry takes a difference
    // as a rename or redate.
    copytext(rec.ent.oldname, sizeof rec.ent.oldname, file.name);
    copytext(rec.ent.name, sizeof rec.ent.name, file.name);
    rec.ent.size = static_cast<int32_t>(file.size);
    rec.ent.olddate = file.date;
    rec.ent.date = file.date;
    rec.ent.toconf = conf;
    rec.ent.todir = dir;
    rec.ent.mark = MARK_NONE;
    return rec;
}

}  // namespace

int adddiskfiles(const char* subdir, uint8_t conf, uint16_t dir) {
    char pattern[DOS_MAXPATH];
    // Both calls get the size less three, keeping room for the strcat of "*.*".
    copytext(pattern, sizeof pattern - std::strlen(ALLFILES), subdir);
    striptrailing(pattern, ' ');
    addslash(pattern, sizeof pattern - std::strlen(ALLFILES));
    std::strcat(pattern, ALLFILES);

    const listednames names = entrynames();
    findarea file{};
    for (int more = dosfindfirst(pattern, ATTR_ARCHIVE, &file); more == 0;
         more = dosfindnext(&file)) {
        busytick();
        if (inlisting(names, file.name) != 0) continue;
        const fileentry rec = diskentry(file, conf, dir);
        // A refused record ends the scan, but those appended before it stay counted in reccount.
        if (virtstore(reccount, &rec) != 0) return -1;
        ++reccount;
    }
    return 0;
}
