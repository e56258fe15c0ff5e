// The DOS attribute byte of a Linux directory entry.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

// No write permission for us, or none for anybody (so that root sees it too).
bool dosreadonly(const std::string& hostpath, const struct stat& st);
// Directory 10h; regular file 20h, with 01h when read-only; anything else 04h.
uint8_t dosattrof(const std::string& hostpath, const struct stat& st);
