// Where the program's own files are: the current directory, else a directory of PATH.
#pragma once

constexpr int PROGPATH_SIZE = 66;  // paths of up to 65 characters

// Path of ZADOR.CNF (the paths of ZADOR.HLP, ZADOR.CLR and TLVFILER.DEF are kept by the
// kit and the defaults record, which read them).
extern char cnfpath[PROGPATH_SIZE];

// `name` (a PROGPATH_SIZE buffer) stays as it is when an ordinary file of that name exists,
// becomes the first directory of PATH (split at ":") joined with it that holds the file,
// or the empty string when none does.
void findonpath(char* name);

// `out` (PROGPATH_SIZE bytes) := base + ext, or the full path where findonpath found it.
void sysfile(char* out, const char* base, const char* ext);
