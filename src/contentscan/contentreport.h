// DUPECONT.RPT: the files of equal contents, the files that could not be read, and the
// files callers cannot see.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "contentscan/contentfiles.h"
#include "contentscan/contentgroups.h"

extern const char* const CONTENTREPORT_NAME;  // "DUPECONT.RPT"

// For a DOS file name, the listing entries that name it: "Conference n, DIR m: LINE".
using entrylines = std::map<std::string, std::vector<std::string>>;

// Writes the report in the current directory: 0, or -1 when it could not be written
// (the checked operations have said why).
int writecontentreport(const char* scanconfs, const contentwalk& walk,
                       const contentoutcome& outcome, const entrylines& listed);
