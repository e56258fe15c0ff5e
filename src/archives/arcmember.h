// A member of an ARC archive by its name, stored or packed members only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// readmember for an ARC archive at the DOS path `path`.
int arcreadmember(const char* path, const std::vector<std::string>& names, size_t limit,
                  std::string& out);
