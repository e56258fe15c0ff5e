#include "frame/cnffile.h"

#include <cstring>

#include "fileio/checked.h"
#include "fileio/progstate.h"
#include "platform/dos.h"

uint8_t cnfblock[CNF_SIZE] = {};

namespace {

constexpr size_t CNF_TEXT = 36;
constexpr size_t OLD_FIRST = 13;

void defaultprinter(uint8_t* block) {
    std::memset(block, 0, CNF_TEXT);
    std::memcpy(block, "prn", 4);
}

// The older layout holds its texts at 0, 13 and 49.
void convertold(uint8_t* block, const uint8_t* old) {
    std::memset(block, 0, CNF_SIZE);
    std::memcpy(block, old, OLD_FIRST);
    std::memcpy(block + CNF_TEXT, old + OLD_FIRST, CNF_TEXT);
    std::memcpy(block + 2 * CNF_TEXT, old + OLD_FIRST + CNF_TEXT, CNF_TEXT);
}

}  // namespace

void readcnf(uint8_t* block, const char* path) {
    std::memset(block, 0, CNF_SIZE);
    const int handle = namedopen(path, OPEN_READ);
    if (handle < 0) {
        defaultprinter(block);
        // Only a file that is not there is created: one that does not open stays as it is,
        // and a batch run says by its exit code that it could not read it.
        if (lasterror == 2 || lasterror == 3) {
            writecnf(block, path);
        } else {
            batchfailed();
        }
        return;
    }
    uint8_t read[CNF_SIZE] = {};
    const int count = chkread(handle, read, CNF_SIZE);
    dosclose(handle);
    if (count == static_cast<int>(CNF_SIZE)) {
        std::memcpy(block, read, CNF_SIZE);
    } else if (count == static_cast<int>(CNF_OLDSIZE)) {
        convertold(block, read);
        writecnf(block, path);
    } else {
        if (count > 0) std::memcpy(block, read, static_cast<size_t>(count));
        defaultprinter(block);
    }
}

int writecnf(const uint8_t* block, const char* path) {
    const int handle = chkcreate(path, OPEN_WRITE, 0);
    if (handle < 0) return -1;
    if (chkwrite(handle, block, CNF_SIZE) != 0) {
        dosclose(handle);
        return -1;
    }
    return chkclose(handle);
}
