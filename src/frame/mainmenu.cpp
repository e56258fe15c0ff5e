/*
 * Defines the menu tree once at start-up and brings the conference items up to date each time
 * their menu opens. The conference items are added in one unbroken run, so an item's position
 * gives its conference number and the menu's first item number gives access to its text and enable
 * flag. Small handlers turn the chosen item into the number filemaint takes, with 0 for the main
 * board.
 */
#include "frame/mainmenu.h"

#include <cstdio>
#include <cstring>

#include "hostcfg/datafile.h"
#include "kit/menu.h"
#include "listops/dupscan.h"
#include "listops/fileslist.h"
#include "listops/sortcolorize.h"
#include "maint/filemaint.h"
#include "maint/scandirs.h"
#include "maint/undolast.h"
#include "setup/defpages.h"

const char* const VERSIONTEXT = "Use w/ Tolvane 14.1";

namespace {

constexpr int NUMBER_WIDTH = 4;  // " 1) " in front of a conference's name

void mainboarditem() {
    filemaint(0);
}

void confitem() {
    filemaint(menuitem + 1);
}

int firstconfitem() {
    return menus[CONFMENU].first;
}

}  // namespace

void definemenus() {
    defmenu(MAINMENU, 0, "Main Menu", "", VERSIONTEXT);
    additem(MAINMENU, "Edit DIR Files", editdirmenu);
    additem(MAINMENU, "Sort / Colorize all DIR Files", sortcolorize);
    additem(MAINMENU, "Create Files List", fileslist);
    additem(MAINMENU, "Scan for Duplicate/Missing Files", dupscan);
    additem(MAINMENU, "Locate File Spec on Disk", scanpaths);
    additem(MAINMENU, "Locate File Spec in DIR Files", scandirs);
    additem(MAINMENU, "Locate Text in DIR Files", scandirs);
    additem(MAINMENU, "Edit TLVFiler Defaults Page 1", defpage1);
    additem(MAINMENU, "Edit TLVFiler Defaults Page 2", defpage2);
    additem(MAINMENU, "Choose DIR File Colorizer Colors", colorchooser);

    defmenu(EDITMENU, 0, "Edit DIR Files", "", "");
    additem(EDITMENU, "Main Board Directories", mainboarditem);
    additem(EDITMENU, "Conference Directories", confmenu);
    additem(EDITMENU, "Off-Line Directory", editoffline);
    additem(EDITMENU, "Undo last change", undolast);

    defmenu(CONFMENU, 0, "Conferences Menu", "", "");
    for (int conf = 1; conf <= CONFITEMS; ++conf) {
        char text[NUMBER_WIDTH + 1];
        // The text is four characters for one or two digits: " 1) " for 1, "39) " for 39.
        // confitemnames relies on that width.
        std::snprintf(text, sizeof text, "%2d) ", conf);
        // Taken before additem, while itemcount is still the number of the item about to be added.
        const int item = itemcount;
        additem(CONFMENU, text, confitem);
        if (conf > highconf) itemenabled[item] = 0;
    }
}

void confitemnames() {
    const int first = firstconfitem();
    for (int k = 0; k < CONFITEMS; ++k) {
        char* name = itemnames[first + k];
        // Cuts the text back to its number, so that reopening the menu does not append the name a
        // second time.
        name[NUMBER_WIDTH] = '\0';
        const bool listed = conftab != nullptr && k + 1 <= highconf;
        itemenabled[first + k] = listed ? 1 : 0;
        if (!listed) continue;
        const char* confname = conftab[k + 1].name;
        // The length is bounded by the name field, so a name without a NUL is not read past its
        // end.
        std::strncat(name, confname, ::strnlen(confname, sizeof conftab[k + 1].name - 1));
    }
}

void editdirmenu() {
    runmenu(EDITMENU, EDITMENU_HELP, 0);
}

void confmenu() {
    if (hostcheck() != 0) return;
    confitemnames();
    runmenu(CONFMENU, 0, 1);
}
