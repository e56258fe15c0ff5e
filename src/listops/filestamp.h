// What a file was when a command left it (size, DOS date and time), written into the work
// list with the records of its changes, so that an undo acts only on that very file.
#pragma once

#include <cstdint>
#include <string>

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

// True when both files can be read and hold the same bytes.
bool samecontent(const char* a, const char* b);
