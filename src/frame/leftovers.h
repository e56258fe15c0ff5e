// What runs that died left behind: the hidden files of replacements they were writing and
// the record store's swap files. Removed at start, and the swap files also when a hang-up
// ends this run.
#pragma once

// At start, once the board is locked and the host configuration and defaults are read:
// the hidden replacement files of runs that are gone, in every folder the program writes
// (the host's directory, the backup and off-line directories, the folders of DIR.LST, the
// listings and the upload listings, the attached subdirectories, the upload and download
// directories), and the swap files in the host's directory (the working directory).
void sweepleftovers();

// A hang-up (the terminal closed under the run) removes the swap files in the host's
// directory before the run ends as the signal ends it. Only while this run holds the
// board's lock, so that no other run's swap files are touched.
void catchhangup();
