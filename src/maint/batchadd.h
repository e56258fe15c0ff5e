// /ADD: the files that are new in the attached subdirectories added to every listing,
// described from their FILE_ID.DIZ, unattended.
#pragma once

// For each listing of each conference (once, however many DIRs name it), the files of its
// attached subdirectory that no listing attached to the same folder names (in any letter
// case) are appended as entries with their descriptions, in name order; a folder shared
// by several DIRs gives its new files to the first of them in conference and DIR order.
// Each changed listing is backed up and queued with its sort order first, then the work
// list is run. One line per added file and a summary; a listing at its line limit takes
// no more entries (exit code 1).
void adduploads();
