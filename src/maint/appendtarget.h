// Appending moved and copied entries to their target listings during the apply step.
#pragma once

#include "listing/entry.h"

// The listing the running apply step rewrites (empty in off-line mode): never a target.
extern char outputlisting[31];

// Append `rec` to the target listing at `path` (empty: the target already open), whose
// DIR has sort order `sort` and description `descr`. An existing target is backed up and
// queued before its first append; a missing one is created without header or backup,
// and recorded in the work list ("=n PATH STAMP") as it is closed complete. 0, or -1 (the listing
// being rewritten, a backup that failed or would overwrite another listing's, or a file error).
int appendtarget(const char* path, const fileentry* rec, int sort, const char* descr);

// The end of the run: the open target replaces its listing. 0, or -1 when it could not.
int closetarget();

// The start of a run, and the end of an abandoned one: the open target is given up, and
// none counts as created (the restore removes those of an abandoned run, which the work
// list names).
void resettargets();
