// The existence check of the listing in the record store against the disk.
#pragma once

// For every entry line: look for its file in `subdir` (mode 'Y'), or there and then in
// every directory of the download path list `pathlist` (mode 'A'). A missing file gets
// `found` 1; a present one gives its size and date to the entry (see verifyfiles.cpp).
// In mode 'A' a path list that cannot be opened leaves every entry unchecked.
void verifyfiles(char mode, const char* subdir, const char* pathlist);
