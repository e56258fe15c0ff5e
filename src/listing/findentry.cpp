#include "listing/findentry.h"

#include <cctype>

struct findarea findarea;

namespace {

constexpr int FIND_ALLENTRIES = 0x1F;  // read-only, hidden, system, volume, directory

}  // namespace

int findentry(const char* path) {
    if (dosfindfirst(path, FIND_ALLENTRIES, &findarea) != 0) return -1;
    return findarea.attrib;
}

// The platform answers directly what selecting the drive and asking DOS for the current
// drive would tell, without changing the current drive (and directory) on the way.
int drivevalid(char letter) {
    const int wanted = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    if (wanted < 0 || wanted >= 26) return 1;
    return dosdrivevalid(wanted) ? 0 : 1;
}
