// A member of the archives that libarchive reads (ZIP, LHA/LZH, RAR, 7-Zip) by its name.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// readmember for the archive open on the descriptor `fd` (left open; any position).
int libreadmember(int fd, const std::vector<std::string>& names, size_t limit, std::string& out);
