// The help viewer over ZADOR.HLP.
#pragma once

extern char hlppath[66];  // path of ZADOR.HLP (filled by the start-up through sysfile)
extern int helpgeneral;   // help number of the general help (F1 inside the viewer)
extern int helphandle;    // the open help file, or -1 when there is no help

void helpcheck();  // opens the help file and checks its signature (last step of kitinit)
void helpclose();  // closes the help file at the end of the program
void helpview(int number);
