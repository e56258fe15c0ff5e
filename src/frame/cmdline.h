// Batch mode: the switches of the command line, each run once, last argument first.
#pragma once

// The operations of /COLO, /LIST and /SCAN, in the order of the keyword table.
constexpr int SWITCH_COUNT = 3;
using switchop = void (*)();
extern switchop switchops[SWITCH_COUNT];
// The operation of /ADD (three letters: "/ADDS" is no /ADD).
extern switchop addswitch;

// The /RETRY:nn switch: retrylimit := nn + 3, the leftmost switch winning. Upper-cases
// every argument that begins with "/".
void scanretry(int argc, char** argv);

// One argument: /COLO (;SORT), /LIST, /SCAN or /ADD runs its operation with nonstop set;
// anything else does nothing.
void runswitch(char* arg);

// scanretry, the batch screen, then runswitch on each argument from the last.
void runbatch(int argc, char** argv);
