// The description an upload's author put into its archive: FILE_ID.DIZ, else DESC.SDI.
#pragma once

#include <string>
#include <vector>

constexpr size_t DIZREAD_LIMIT = 65536;  // bytes of the member read at most

// The description lines (dizlines) of the archive at the DOS path `path`; none for a file
// that is no archive these readers know, holds neither member, or cannot be read.
std::vector<std::string> describefile(const char* path);

// False when TLVDIZ in the environment begins with N: files added from disk then get no
// description, as before the import existed.
bool dizimport();
