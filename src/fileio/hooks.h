// The Ctrl-Break and critical-error stand-ins, installed between start-up and end.
#pragma once

void hookints();
void unhookints();
