#include "maint/verifyfiles.h"

#include "fileio/bfile.h"
#include "hostcfg/defaults.h"
#include "hostcfg/lookup.h"
#include "listing/busy.h"
#include "listing/entry.h"
#include "listing/findentry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "platform/dos.h"

namespace {

bool present(namesearch& search, char mode, const char* subdir, const char* name) {
    // findfile in mode 'Y' looks only in `subdir` (the bare name in the current directory
    // when there is none); the path list was read once for the whole check.
    if (search.findfile(subdir, name) == 0) return true;
    return mode == 'A' && search.findinpaths(name) == 0;
}

// The size and date of the file just found go into the entry. A DELETED entry keeps what
// it lists: a file found again does not undo the deletion the listing records. A 0-byte
// file beside an OFF-LINE entry is the placeholder left when the real file was taken
// off-line: the entry keeps its listed size and its OFF-LINE state; a file with content
// ends that state. Otherwise the file's date is what the listing read (so the apply step
// sees a difference), and also the current date when the defaults ask for dates to follow
// the files.
void takefile(entryfields& ent) {
    if (ent.olddate == DATE_DELETED) return;
    if (ent.olddate == DATE_OFFLINE) {
        if (findarea.size == 0) return;
        ent.size = static_cast<int32_t>(findarea.size);
        ent.olddate = ent.date = findarea.date;
        return;
    }
    ent.size = static_cast<int32_t>(findarea.size);
    ent.olddate = findarea.date;
    if (defrec.updatedate != 0) ent.date = findarea.date;
}

}  // namespace

void verifyfiles(char mode, const char* subdir, const char* pathlist) {
    if (mode == 'A') {
        // A conference without a path list has nothing to open; asking the retry window
        // about an empty name would only puzzle the operator.
        if (pathlist == nullptr || pathlist[0] == '\0') return;
        if (chkbopen(pathlist, OPEN_READ | SHARE_DENYNONE, &dlpaths) != 0) return;
    }
    // Every directory is resolved once for the pass and asked about each name through its
    // index: a listing of 32,000 lines and download paths of 10,000 files each took
    // seconds when each name resolved every path again.
    namesearch search;
    if (mode == 'A') search.readpaths();
    fileentry rec;
    for (int i = 0; i < reccount; ++i) {
        busytick();
        if (virtfetch(i, &rec) != 0 || rec.kind != LINE_ENTRY) continue;
        if (present(search, mode, subdir, rec.ent.name))
            takefile(rec.ent);
        else
            rec.ent.found = FOUND_MISSING;
        virtupdate(i, &rec);
    }
    if (mode == 'A') bclose(&dlpaths);
}
