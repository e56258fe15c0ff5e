// The state of one applymarks run, shared by its record loop and its entry steps.
#pragma once

#include "hostcfg/dirlst.h"
#include "listing/entry.h"

struct applyrun {
    const dirrec* rec;     // the DIR being processed
    const char* pathlist;  // its conference's download path list (may be empty)
    int conf;
    int dir;
    bool offline;    // the off-line directory: nothing is rewritten
    bool abandoned;  // the run is to be put back
    // Per record:
    bool write;    // the record goes to the rewritten listing
    bool follow;   // the entry just handled went to a target: its secondary lines follow
    bool copied;   // that entry was copied: its secondary lines also stay
    bool dropped;  // that entry was deleted: its secondary lines go too
    // The last line that was not a LINE_MORE record: where the rest of it goes too.
    bool headwritten;   // to the rewritten listing
    bool headappended;  // to the open target
};

// Steps 1-6 of one entry line: delete, remove, new name, new date, move or copy. May
// change the record (name back after a failed rename, date OFF-LINE), clear run.write,
// set the flags, or abandon the run.
void applyentry(applyrun& run, fileentry& rec);
