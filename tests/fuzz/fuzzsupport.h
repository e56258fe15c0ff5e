// What every reader target shares: a scratch folder mapped as drive C: and current, the
// headless console with a frozen clock (an empty key script answers Esc, so no prompt
// waits), and the kit started on its built-in colours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Once per process; later calls do nothing.
void fuzzstart();

// The file `name` in the scratch folder holds exactly these bytes.
void fuzzfile(const char* name, const uint8_t* data, size_t size);
void fuzzfile(const char* name, const std::string& bytes);
// Empties the scratch folder (for targets whose code makes, moves and deletes files).
void fuzzclear();
// The Linux path of a file in the scratch folder.
std::string fuzzpath(const char* name);

// A board in the emptied scratch folder, with the defaults in their start-up state: a host
// of one conference, "Main Board", whose DIR.LST C:\DIR.LST holds one record (listing
// C:\LISTING, subdirectory C:\D\, which holds A.ZIP), and whose download path list is
// C:\PATHS (not written).
void fuzzboard();

// One archive of any bytes listed by a built-in viewer (`view` on its DOS path): a few
// pages are turned with keys, then the empty key script answers Esc, so no listing waits.
void fuzzarchive(const char* name, const uint8_t* data, size_t size, int (*view)(const char*));

// Drops what the headless console kept (screen tap, plain lines, keys), so that a long
// run does not grow.
void fuzzquiet();

// The bytes before the first `mark` and those after it (all and nothing without one).
struct fuzzsplit {
    std::string head;
    std::string tail;
};
fuzzsplit splitat(const uint8_t* data, size_t size, uint8_t mark);
