// The Esc poll of the long loops of this folder.
#pragma once

// escpressed, made at most once per timer tick (18.2 times a second) when a terminal is
// attached, where every poll is a system call and a scan polls once per file and line;
// at every call otherwise. 1 when the operator pressed Esc.
int escpoll();
