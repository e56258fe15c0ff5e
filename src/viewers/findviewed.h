// The file a listing line names, found on disk as Alt-V finds it.
#pragma once

// Looks for `name` in the attached subdirectory `subdir`, then (after asking, when there
// is one) in the directories of the download path list `pathlist`; either may be null or
// empty. True with the path in foundpath; otherwise the operator has been told "file not
// found" or declined the search.
bool findforview(const char* name, const char* subdir, const char* pathlist);
