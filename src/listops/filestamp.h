// What a file was when a command left it (size, DOS date and time), written into the work
// list with the records of its changes, so that an undo acts only on that very file.
#pragma once

#include <cstdint>
#include <string>

#include "fileio/contenthash.h"

struct filestamp {
    uint32_t size = 0;
    uint16_t date = 0;
    uint16_t time = 0;

    bool operator==(const filestamp&) const = default;
};

// The stamp of the ordinary file at `path`; false when there is none (nothing there, a
// directory, or a path with wildcards, which would stand for some other file).
bool stampof(const char* path, filestamp& out);

// "SIZE DATE TIME": the size in decimal, the packed date and time in four hex digits.
std::string stamptext(const filestamp& stamp);

// The stamp at the start of `text` (as stamptext writes it); false when it is not one.
// `rest` receives what follows it, without the blank between.
bool parsestamp(const std::string& text, filestamp& out, std::string* rest = nullptr);

// What a file holds, to know it again whatever its date: its size and a 64-bit FNV-1a
// hash of its bytes. A listing's backup is known by it, as the date of a backup is the
// listing's own.
struct fingerprint {
    uint32_t size = 0;
    uint64_t hash = 0;

    bool operator==(const fingerprint&) const = default;
};

// False when the file cannot be read whole.
bool fingerprintof(const char* path, fingerprint& out);
// The fingerprint of the bytes `hash` took; false when they are more than a size holds.
bool fingerprintfrom(const contenthash& hash, fingerprint& out);

// "SIZE HASH": the size in decimal, the hash in sixteen hex digits.
std::string fingerprinttext(const fingerprint& print);

// The fingerprint that is the whole of `text`; false when it is not one.
bool parsefingerprint(const std::string& text, fingerprint& out);

// True when both files can be read and hold the same bytes.
bool samecontent(const char* a, const char* b);
