// Whether a listing's file is there to be read.
#pragma once

// True when `path` names an existing file (not a directory). Looks the one name up
// instead of searching its directory, which matters on boards with thousands of listings
// in one folder.
bool listingfile(const char* path);
