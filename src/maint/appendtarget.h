// Appending moved and copied entries to their target listings during the apply step.
#pragma once

#include "listing/entry.h"

// The listing the running apply step rewrites (empty in off-line mode): never a target.
extern char outputlisting[31];

// Append `rec` to the target listing at `path` (empty: the target already open), whose
// DIR has sort order `sort` and description `descr`. An existing target is backed up and
// queued before its first append; a missing one is created without header or backup,
// and recorded in the work list ("=n PATH STAMP") when it is closed complete. 0, or -1 (the listing
// being rewritten, a backup that failed or would overwrite another listing's, or a file error).
int appendtarget(const char* path, const fileentry* rec, int sort, const char* descr);

// The end of the run: the open target replaces its listing. 0, or -1 when it could not.
int closetarget();

// An abandoned run: the open target is given up, and a listing created by this run that
// the work list could not record is deleted again (the restore removes the others).
void droptargets();

// The start of a run: no target open, none created.
void resettargets();
