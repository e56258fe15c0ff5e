// What the web files list carries inline, so that it needs no other file: its style sheet
// (with the colorizer's colours) and the script of its filter box.
#pragma once

#include <string>

// The style sheet: the page's layout, and the colorizer colours of the defaults as the
// classes of the listing lines.
std::string webstyle();

// The filter: hides the entries whose name and description do not hold the text typed
// (or given in the address as #q=TEXT), and the sections left without an entry.
extern const char* const WEBSCRIPT;
