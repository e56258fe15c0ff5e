// What runs that died left behind: the hidden files of replacements they were writing and
// the record store's swap files, removed at start. (This run's own swap files go however
// it ends: see platform/exitfiles.h.)
#pragma once

// At start, once the board is locked and the host configuration and defaults are read:
// the hidden replacement files of runs that are gone, in every folder the program writes
// (the host's directory, the backup and off-line directories, the folders of DIR.LST, the
// listings and the upload listings, the attached subdirectories, the upload and download
// directories), and the swap files in the host's directory (the working directory).
void sweepleftovers();
