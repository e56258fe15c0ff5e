// One member of an archive read into memory by its name: the ARC reader for ARC
// archives, libarchive for ZIP, LHA/LZH, RAR and 7-Zip. Nothing is written to disk and a
// member's name is never used as a path.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The member at the archive's root (no folder in its name) named names[0], letter case
// ignored, else names[1], and so on, from the file at the DOS path `path`: at most
// `limit` bytes of it into `out`, nothing more being unpacked. The index of the name
// read, or -1 when the file is no archive these readers know, holds none of the names,
// or its member cannot be read (encrypted, damaged, or packed by a method there is no
// unpacker for). Never an error window.
int readmember(const char* path, const std::vector<std::string>& names, size_t limit,
               std::string& out);

// The index of the name in `names` that a member named `member` answers to: at the root,
// letter case ignored; -1 for none.
int wantedname(const char* member, const std::vector<std::string>& names);
