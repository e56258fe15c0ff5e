// findentry over a few directories resolved once. Apart from findentry.h, whose transfer
// area variable hides the type's name from the files that include it.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/dos.h"

// findentry for many paths that begin with the same few directories (the existence check
// of a listing asks its download paths about every name): each directory is resolved
// once, and the names in it are answered by the directory's index.
class folderfinder {
  public:
    // findentry(path), where the first `dirlength` characters of the path are the
    // directory it names the entry in.
    int find(const char* path, size_t dirlength);

  private:
    std::unordered_map<std::string, dosfolder> folders;  // by the directory's DOS text
};
