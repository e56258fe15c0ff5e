// The Linux command line's own options: --help and --version.
#pragma once

#include <cstdio>

void printusage(FILE* out);
void printversion(FILE* out);

// 0 after handling --help or --version (printed), -1 when the argument is neither.
int linuxoption(const char* arg);
