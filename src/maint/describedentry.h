// An entry's description taken from its upload's FILE_ID.DIZ: the first line in the
// description column, the others on secondary lines under the entry, written as the host
// reads a continuation (31 blanks, "| ", the text in the description column).
#pragma once

#include <string>
#include <vector>

#include "listing/entry.h"

// The description lines of the file at the DOS path `path`, none when TLVDIZ turns the
// import off.
std::vector<std::string> importeddescription(const char* path);

// `lines[0]` (or nothing) as the entry's description.
void setdescription(entryfields& entry, const std::vector<std::string>& lines);

// The secondary line of `owner` that holds description line `text`, the `seq`th of its run.
fileentry descriptionline(const entryfields& owner, const std::string& text, uint16_t seq);

// Appends `entry` (its lineno set to its index) with its description from `lines` and the
// secondary lines of the rest at the end of the store, whole or not at all. 0, or -1 when
// the store refused a record (it has said so).
int appenddescribed(fileentry entry, const std::vector<std::string>& lines);
