/*
 * Derives the companion's name from the program's own name and replaces the process with it.
 * noteedition has to run first, because companionname reads the flag it sets.
 */
#include "frame/companion.h"

#include <cstring>
#include <string>

#include "frame/progfiles.h"
#include "listing/strings.h"
#include "platform/dos.h"
#include "platform/process.h"

uint8_t qrzedition = 0;

namespace {

char companion[PROGPATH_SIZE];

}  // namespace

void noteedition(char* progname) {
    upcase(progname);
    qrzedition = std::strstr(progname, "DAVERURE") != nullptr ? 1 : 0;
}

const char* companionname() {
    std::strcpy(companion, "ZADOR.EXE");
    if (qrzedition) std::memcpy(companion, "QRZ", 3);
    return companion;
}

void startcompanion() {
    char name[PROGPATH_SIZE];
    // Copied because findonpath overwrites its argument, with an empty string when nothing is
    // found; the second try therefore starts from a fresh name.
    std::strcpy(name, companionname());
    findonpath(name);
    if (name[0] == '\0') {
        // A Linux build of the companion carries no extension.
        std::strcpy(name, companionname());
        *std::strchr(name, '.') = '\0';
        findonpath(name);
    }
    std::string program;
    if (name[0] == '\0' || dostolinux(name, program) != 0) return;
    processreplace(program);
}
