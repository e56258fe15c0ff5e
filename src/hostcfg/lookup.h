// Listing lookup: a conference and DIR number to the listing's dirrec (DIR.LST record,
// upload listing or the off-line directory), and a file of a listing found on disk in the
// attached subdirectory or the download paths, its full path left in foundpath.
#pragma once

#include <cstddef>
#include <cstdint>

#include <string>
#include <vector>

#include "hostcfg/dirlst.h"
#include "hostcfg/readline.h"
#include "listing/folderfinder.h"

struct bfile;

constexpr uint8_t OFFLINE_CONF = 255;  // conference number of the off-line directory
// A download path line as every search reads it, followed by an 8.3 name.
constexpr unsigned FOUNDPATH_SIZE = DLPATH_SIZE + 12;
constexpr unsigned RAMPATH_MAX = 59;  // characters of a RAM-disk replaced path

// The full path of the file that findfile/findinpaths looked for last; after a successful
// search, where it was found.
extern char foundpath[FOUNDPATH_SIZE];

// The download path list that findinpaths searches (opened by findfile, or by a caller
// that runs findinpaths itself).
extern bfile dlpaths;

// The listing descriptor of DIR `dir` of conference `conf` (255: the off-line directory).
// 0, or -1 when the DIR.LST record could not be read (already reported) or the conference
// is not in the table.
int getdirrec(uint8_t conf, uint16_t dir, dirrec* rec);

// Rewrite `path` (a buffer of `size` bytes) for the RAM disk when it begins with the
// whole ramorigdir, its final backslash included: ramnewdir followed by the rest. The result is cut
// to RAMPATH_MAX characters; one that does not fit the buffer leaves the path unchanged.
void ramdiskpath(char* path, size_t size);

// Look for `name` in `dir` (which must end in "\"), then, with mode 'A' and a non-empty
// `pathlist`, in the directories of that download path list. 0 found, 255 not found.
int findfile(char mode, const char* dir, const char* pathlist, const char* name);

// Look for `name` in each directory of the open download path list dlpaths.
// 0 found, 255 not found.
int findinpaths(const char* name);

// findfile in mode 'Y' and findinpaths for a pass that looks up many names (the
// existence check): the download path list is read once and each directory resolved once.
// Results, foundpath and findarea as those two give them.
class namesearch {
  public:
    // The directories of the open download path list dlpaths, read from its start.
    void readpaths();
    int findfile(const char* dir, const char* name);
    int findinpaths(const char* name);

  private:
    folderfinder folders;
    std::vector<std::string> paths;  // as findinpaths puts them before a name
};

// Highest DIR number of a conference: dircounts plus 1 when skipupload is 0; -1 when the
// conference is not in the table.
int maxdir(uint8_t conf);
