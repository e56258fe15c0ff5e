// Deleting the files whose entries the apply step deleted or removed.
#pragma once

// Reads the closed work list; asks (unless deletetagged is A) and deletes the files of
// its "-- " and "-+ " records, leaving 0-byte files for "-+ " when zerobyte is set.
void deletequeued();
