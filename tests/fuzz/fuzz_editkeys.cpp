// The listing editor's keys on a hostile listing: the bytes before the first FFh are the
// listing, each byte after it one key (a printable character, or one of the editor's
// keys). The script ends with keys that leave every screen without saving.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzzsupport.h"
#include "kit/fields.h"
#include "kit/scroll.h"
#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "listops/showline.h"
#include "maint/editlisting.h"
#include "platform/console.h"

namespace {

constexpr unsigned MAXRECORDS = 2000;
constexpr uint16_t ESC = 0x011B;
constexpr uint16_t ENTER = 0x1C0D;

constexpr uint16_t ext(uint8_t scan) {
    return static_cast<uint16_t>(scan << 8);
}

// The keys the editor and its fields act on: Enter, Esc, Tab, Backspace, F1-F10, the
// cursor keys and their Ctrl forms, Ins, Del, and the Alt-letters of the editor.
constexpr uint16_t SPECIAL[] = {
    ENTER,     ESC,       0x0F09,    0x0E08,    ext(0x3B), ext(0x3C), ext(0x3D), ext(0x3E),
    ext(0x3F), ext(0x40), ext(0x41), ext(0x42), ext(0x43), ext(0x44), ext(0x47), ext(0x48),
    ext(0x49), ext(0x4B), ext(0x4D), ext(0x4F), ext(0x50), ext(0x51), ext(0x52), ext(0x53),
    ext(0x73), ext(0x74), ext(0x75), ext(0x76), ext(0x77), ext(0x84), ext(0x1E), ext(0x20),
    ext(0x21), ext(0x17), ext(0x26), ext(0x19), ext(0x1F), ext(0x2F), ext(0x2C), ext(0x13),
    ext(0x12), ext(0x14), ext(0x31), ext(0x32), ext(0x18), ext(0x10), ext(0x22), ext(0x23),
};
constexpr size_t SPECIAL_COUNT = sizeof SPECIAL / sizeof SPECIAL[0];

uint16_t keyof(uint8_t byte) {
    if (byte >= 0x20 && byte < 0x7F) return byte;
    return SPECIAL[byte % SPECIAL_COUNT];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzboard();
    const fuzzsplit parts = splitat(data, size, 0xFF);
    fuzzfile("LISTING", parts.head);
    std::vector<uint16_t> keys;
    for (const char byte : parts.tail) keys.push_back(keyof(static_cast<uint8_t>(byte)));
    // Leaving every screen without saving, from wherever the script left the editor. A field
    // that refuses its value is left with one it takes: 00 for a conference or DIR number
    // (also when the box that told of the refusal takes the first 0), a date for a date.
    // Then Esc ends the field and asks the save question, and A abandons. A round begun
    // out of step (Esc answering a question, A typed into a field) ends in step.
    for (int round = 0; round < 30; ++round)
        keys.insert(keys.end(), {'0', '0', ENTER, '0', '1', '-', '0', '1', '-', '9', '0', ENTER,
                                 ESC, 'A', ENTER});
    headlesskeys(keys);
    scaleinit(15, 177, 5);
    virtinit(MAXRECORDS, FILEENTRY_SIZE);
    outcontinue = 1;
    outabort = 0;
    if (loadlisting("C:\\LISTING", 0, 1, 0) == 0)
        editlisting("C:\\LISTING", "C:\\D\\", "C:\\PATHS", 0, 1);
    virtfree(reccount);
    reccount = 0;
    std::memset(hotkeys, 0, sizeof hotkeys);
    fuzzquiet();
    return 0;
}
