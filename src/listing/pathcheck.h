// Testing a path before use, making missing directories on request.
#pragma once

#include <cstddef>
#include <string>

// What a checked path names.
enum : int {
    PATH_NEWFILE = 0,  // a file to create: missing parent directories are made
    PATH_NEWDIR = 1,   // a directory to create, with its parents
    PATH_FILE = 2,     // a file whose directory must exist
    PATH_DIR = 3,      // a directory that must exist
};

// Results of checkpath.
enum : int {
    PATH_OK = 0,
    PATH_ISFILE = 1,    // a directory was expected, a file is there
    PATH_ISDIR = 2,     // a file was expected, a directory is there
    PATH_NOFILE = 3,    // the file does not exist; its directory does
    PATH_NODIR = 4,     // a directory does not exist (or could not be made)
    PATH_BADDRIVE = 5,  // the drive is invalid
};

constexpr size_t CHECKPATH_SIZE = 128;  // size of checkpath's `out`

// The path upper-cased, with "\" separators, relative to the current directory of its
// drive unless it starts at a root.
std::string absolutepath(const char* path);

// Check `path` as `type`; `out` (CHECKPATH_SIZE bytes) receives the absolute upper-case
// path. A path whose absolute form does not fit gives PATH_NODIR.
int checkpath(const char* path, char* out, int type);

// checkpath with the operator's messages; a missing directory is offered for creation.
// Trailing blanks of `path` are removed in place. With `show`, the path is written at
// the cursor while it is checked. 0 when usable (also when the file does not yet exist).
// In a run without a terminal an unusable path also sets `exitcode` to 1.
int askpath(char* path, int type, int show);
