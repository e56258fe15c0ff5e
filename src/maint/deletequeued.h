// Deleting the files whose entries the apply step deleted or removed.
#pragma once

// Reads the closed work list; asks (unless deletetagged is A) and deletes the files of
// its "-- " and "-+ " records, leaving 0-byte files for "-+ " when zerobyte is set. A file
// no longer the one its record's stamp names, or one the run's moves put at that path,
// is left and the reason told.
void deletequeued();
