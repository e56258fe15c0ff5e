// The host's own files on the demo board: tolvane.dat, CNAMES, every DIR.LST and
// download path list, and a TLVFILER.DEF naming the off-line and backup directories.
#pragma once

void writetolvanedat();
void writecnames();
void writedirlsts();
void writedlpaths();
void writedefaults();
