// Case-insensitive lookup of names in Linux directories, through one index per directory
// that the program's own changes keep current and that notices the changes of others.
#pragma once

#include <sys/stat.h>

#include <string>

// The entry of exactly that name, else the first (in byte order) that matches ignoring
// ASCII case. Empty when there is none.
std::string dosfindname(const std::string& dir, const std::string& name);

// The same, for a caller that has just found no entry of exactly that name (lstat) and
// took the directory's stat: the case-insensitive match alone.
std::string dosfindother(const std::string& dir, const std::string& name,
                         const struct stat& dirstat);

// The same answer for a DOS name (an upper-cased 8.3 name without wildcards) from the
// index alone, without trying the exact spelling first: for a caller that resolved the
// directory once and asks it about many names, most of them not there.
std::string dosindexedname(const std::string& dir, const std::string& name);

// Whether `dir` is a directory, its index dropped when the path now leads to another one
// (a parent renamed and made again, a mount, a link pointed elsewhere): a watch follows
// the directory it was set on, and dosindexedname trusts it without a stat. A caller that
// resolves a directory once for many names asks this when it resolves it.
bool dosdirectoryrechecked(const std::string& dir);

// The program's own changes to directory entries go through these, so that the index of
// the directory follows them instead of being read again. Results as the system calls.
int dirunlink(const std::string& path);
int dirrename(const std::string& from, const std::string& to);
int dirmkdir(const std::string& path);
int dirmktemp(std::string& pattern, int flags);  // mkostemp of a hidden name

// For tests: forget every index; `watch` false makes the directory's modification time
// the only witness of other writers, as where no inotify watch can be had.
void dosdircachereset(bool watch);
// For tests: how many times a directory was read whole since the last reset.
long dosdirreads();
