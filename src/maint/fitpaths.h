// Messages of the work screens that hold paths: too long for the message area, a path
// loses characters in its middle, so that its file name at the end still shows.
#pragma once

#include <string>

// Columns of one message of the area (showline cuts the rest).
constexpr size_t MESSAGE_WIDTH = 77;

// `path` at most `width` characters: its start, "...", and as much of its end as fits.
std::string shortpath(const std::string& path, size_t width);

// lead + path + middle + other (other may be empty), the paths shortened as needed to
// keep the whole within MESSAGE_WIDTH, the longer one first.
std::string fitpaths(const std::string& lead, const std::string& path,
                     const std::string& middle = "", const std::string& other = "");
