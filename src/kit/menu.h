// Table-driven menus: three menu records sharing one table of 53 items.
#pragma once

#include <cstdint>

constexpr int MENU_COUNT = 3;
constexpr int MENU_ITEMS = 53;
constexpr int MENU_NAMESIZE = 36;  // item names: up to 35 characters

struct menurec {
    uint8_t first;   // item number of the first item
    uint8_t last;    // item number of the last item
    uint8_t repeat;  // nonzero: the items form a page sequence
    char title[61];
    char lefttext[21];
    char righttext[21];
};

using menuaction = void (*)();

extern menurec menus[MENU_COUNT];
extern char itemnames[MENU_ITEMS][MENU_NAMESIZE];
extern uint8_t itemenabled[MENU_ITEMS];
extern menuaction itemactions[MENU_ITEMS];
extern int itemcount;                      // items added so far (the next item number)
extern uint8_t menuitemcount[MENU_COUNT];  // items added to each menu
extern int16_t menuitem;                   // position of the chosen item while its action runs

// State of one runmenu call.
struct menustate {
    int menu;
    int style;
    int width;   // bar width
    int barcol;  // column of the first bar
    int columns;
    int count;     // items in the menu
    int position;  // 0-based within the menu
    int key;
    int isext;
};

void defmenu(int menu, int repeat, const char* title, const char* lefttext, const char* righttext);
void additem(int menu, const char* name, menuaction action);
void runmenu(int menu, int helpbase, int style);
void drawmenu(menustate* state);
void menubar(menustate* state, uint8_t attr);
void menukey(menustate* state, int helpbase);
int askconf(int digit);
