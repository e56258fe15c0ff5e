// The full-screen frame and its bottom row: clock, date, status field, F1 hint.
#pragma once

#include <cstdint>

extern uint8_t clockflag;   // the clock is drawn
extern uint8_t frameflag;   // mainframe draws the frame; the position scale is drawn
extern uint8_t statusflag;  // the caps/num/ins status field is drawn

// The program's two title lines (set by the start-up), shown by the menus.
extern const char* titleline[2];

// Last keyboard status byte and clock second seen by the idle work.
extern uint8_t lastkbstatus;
extern int lastsecond;

void mainframe(const char* title1, const char* title2);
void showclock();
void showstatus();
int kbchanged();
int secondtick();
void timestr(char* buffer);  // HH:MM:SS, 12-hour; 9 bytes
void datestr(char* buffer);  // MM/DD/YY; 9 bytes
