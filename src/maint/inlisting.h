// Whether the listing in the record store already names a file.
#pragma once

#include <string>
#include <unordered_set>

// The `name`s of the entry lines of the store, gathered in one pass over it, so that a
// directory of files is checked against a long (or spilled) listing with one read of each
// record rather than one per file.
using listednames = std::unordered_set<std::string>;
listednames entrynames();

// 1 when `name` is the `name` of some entry line, else 0. DOS names have no case: an
// entry that says readme.txt lists README.TXT. Text and secondary lines never count,
// even when they hold the name.
int inlisting(const listednames& names, const char* name);

// The name as the set holds it: ASCII letters upper-cased.
std::string namekey(std::string name);
