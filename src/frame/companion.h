// The companion system manager, started in place of the program on exit when it started us.
#pragma once

#include <cstdint>

// The program's own file name contains "DAVERURE": the companion's name begins with "QRZ".
extern uint8_t qrzedition;

// Upper-cases the program's own name (argv[0]) in place and sets qrzedition from it.
void noteedition(char* progname);

// "ZADOR.EXE", or "QRZOR.EXE" for that edition (startcompanion also tries it without
// ".EXE", as a Linux build of the companion is named).
const char* companionname();

// Replace the program by the companion (its name as the only argument). Returns only when
// it could not be found or started.
void startcompanion();
