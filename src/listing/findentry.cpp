#include "listing/findentry.h"

#include <cctype>
#include <cstring>

#include "listing/folderfinder.h"

struct findarea findarea;

namespace {

constexpr int FIND_ALLENTRIES = 0x1F;  // read-only, hidden, system, volume, directory

// The last component of a path: "." or ".." names a directory entry that DOS's search
// finds but the platform's, which lists only 8.3 names, does not.
const char* lastcomponent(const char* path) {
    const char* last = path;
    for (const char* p = path; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') last = p + 1;
    return last;
}

int finddots(const char* path, const char* name) {
    uint8_t attr = 0;
    if (dosgetattr(path, &attr) != 0 || (attr & ATTR_DIRECTORY) == 0) return -1;
    std::memset(&findarea, 0, sizeof findarea);
    findarea.attrib = ATTR_DIRECTORY;
    std::strcpy(findarea.name, name);
    return findarea.attrib;
}

}  // namespace

int findentry(const char* path) {
    const char* name = lastcomponent(path);
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return finddots(path, name);
    if (dosfindfirst(path, FIND_ALLENTRIES, &findarea) != 0) return -1;
    return findarea.attrib;
}

int folderfinder::find(const char* path, size_t dirlength) {
    // A path cut inside its directory, or a directory without its final separator (whose
    // last word then runs into the name), is not one of the directory's names.
    if (std::strlen(path) < dirlength ||
        (dirlength > 0 && std::strchr("\\/:", path[dirlength - 1]) == nullptr))
        return findentry(path);
    const char* name = path + dirlength;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return findentry(path);
    const std::string dir(path, dirlength);
    auto folder = folders.find(dir);
    if (folder == folders.end()) folder = folders.emplace(dir, dosopenfolder(dir.c_str())).first;
    if (dosfindin(folder->second, name, FIND_ALLENTRIES, &findarea) != 0) return -1;
    return findarea.attrib;
}

// The platform answers directly what selecting the drive and asking DOS for the current
// drive would tell, without changing the current drive (and directory) on the way.
int drivevalid(char letter) {
    const int wanted = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    if (wanted < 0 || wanted >= 26) return 1;
    return dosdrivevalid(wanted) ? 0 : 1;
}
