#include "listops/seenpath.h"

int seenpath(const char* path, seentable& table) {
    return table.paths.emplace(path).second ? 0 : 1;
}

void seenclear(seentable& table) {
    table.paths.clear();
}
