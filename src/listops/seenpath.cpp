/*
 * One emplace both tests and adds the key that pathkey() makes.
 */
#include "listops/seenpath.h"

#include "listing/strings.h"

int seenpath(const char* path, seentable& table) {
    return table.paths.emplace(pathkey(path)).second ? 0 : 1;
}

void seenclear(seentable& table) {
    table.paths.clear();
}
