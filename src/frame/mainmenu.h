// The menu tree: the main menu, "Edit DIR Files" and the "Conferences Menu".
#pragma once

constexpr int MAINMENU = 0;
constexpr int EDITMENU = 1;
constexpr int CONFMENU = 2;
constexpr int MAINMENU_HELP = 331;
constexpr int EDITMENU_HELP = 341;
constexpr int CONFITEMS = 39;  // conferences 1 to 39 have an item

extern const char* const VERSIONTEXT;  // "Use w/ Tolvane 14.1"

// Defines the three menus (items 0-9, 10-13 and 14-52); conference items above highconf
// start disabled.
void definemenus();

// Conference item texts and enable flags from the conference table.
void confitemnames();

void editdirmenu();  // "Edit DIR Files"
void confmenu();     // "Conference Directories"
