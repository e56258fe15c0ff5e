// The seen-listings table: remembers which listing files a run has already read, so
// that a listing shared by several DIRs is read once. Paths are kept whole (no slot
// width), and the table grows as needed, so a board with any number of distinct
// listings never overflows it.
#pragma once

#include <string>
#include <unordered_set>

struct seentable {
    std::unordered_set<std::string> paths;
};

// 1 when `path` is already in the table (letter case ignored, as DOS names do: one
// listing spelled two ways is still one file); otherwise adds it and returns 0.
int seenpath(const char* path, seentable& table);

// Empty the table for a new run.
void seenclear(seentable& table);
