// The archives of the demo board, made by the real archivers (archives/make-archives.sh)
// and built into the generator: file name -> bytes.
#pragma once

#include <map>
#include <string>

const std::map<std::string, std::string>& demoarchives();
