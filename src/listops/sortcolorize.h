// "Sort / Colorize DIR Files": queue every listing of every conference in the work list
// (backing each up first when sorting) and run the list. The menu action and the /COLO
// switch (/COLO;SORT sorts as well).
#pragma once

void sortcolorize();

// In batch mode, the word that followed "COLO;" in the switch (null when there was none),
// set by the switch handler before it calls sortcolorize: SORT sorts first.
extern const char* coloword;
