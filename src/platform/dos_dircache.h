// Case-insensitive lookup of names in Linux directories.
#pragma once

#include <string>

// The entry of exactly that name, else the first (in byte order) that matches ignoring
// ASCII case. Empty when there is none.
std::string dosfindname(const std::string& dir, const std::string& name);
