/*
 * Shows help pages from a file in a box over the current screen. helpcheck opens the file and
 * leaves helphandle at -1 unless the signature matches, and that handle is what later turns
 * helpview into a no-op. For each key press helpview loads the current page with readpage and
 * repaints it with showpage, so the page number is its only navigation state. The type letter in
 * the page record decides whether PgUp or PgDn may change that number.
 */
#include "kit/help.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/frame.h"
#include "kit/keys.h"
#include "kit/sound.h"
#include "kit/video.h"
#include "platform/console.h"
#include "platform/dos.h"

char hlppath[66];
int helpgeneral = 0;
int helphandle = -1;

namespace {

constexpr char SIGNATURE[] = "\xAC\x08\x29\x0C";
// A slot is a 2-byte title offset followed by a 4-byte page offset, both low byte first.
constexpr int SLOT_SIZE = 6;
constexpr int TITLE_SIZE = 41;
constexpr int PAGE_TEXT = 792;
constexpr int BODY_LINES = 10;
constexpr int FIELD = 65;  // width of the centred and padded help texts

// A page record as the file holds it.
struct pagerecord {
    char type;  // F first, E middle, B last of several, N the only page
    uint8_t number;
    uint8_t count;
    uint8_t lines;         // body lines, 0-10
    char text[PAGE_TEXT];  // the heading, then the body lines, each NUL-terminated
};
// readpage loads the record as raw bytes, so the struct must match the file layout exactly,
// without padding.
static_assert(sizeof(pagerecord) == 796);
static_assert(offsetof(pagerecord, number) == 1);
static_assert(offsetof(pagerecord, count) == 2);
static_assert(offsetof(pagerecord, lines) == 3);
static_assert(offsetof(pagerecord, text) == 4);

struct helppage {
    char title[TITLE_SIZE + 1];
    pagerecord record;
};

// Reads n bytes at offset into buf, which keeps its zeros where nothing could be read.
void readat(int32_t offset, void* buf, unsigned n) {
    if (offset < 0 || dosseek(helphandle, offset, 0) != offset) return;
    dosread(helphandle, buf, n);
}

void readpage(int number, helppage* page) {
    // Zeroing first means a failed read gives an empty page: no title, type 0 and no body lines.
    memset(page, 0, sizeof *page);
    uint8_t slot[SLOT_SIZE] = {};
    // Slots are counted from 1, so page 3 has its slot at offset 12. The 64-bit product cannot
    // overflow before the range test.
    int64_t slotat = (static_cast<int64_t>(number) - 1) * SLOT_SIZE;
    if (slotat >= 0 && slotat <= INT32_MAX) readat(static_cast<int32_t>(slotat), slot, SLOT_SIZE);
    // The title offset is signed: a value above 32767 turns negative and readat refuses it, so
    // titles must start in the first 32 KB.
    int16_t titleoffset = static_cast<int16_t>(slot[0] | (slot[1] << 8));
    uint32_t pageoffset = static_cast<uint32_t>(slot[2]) | (static_cast<uint32_t>(slot[3]) << 8) |
                          (static_cast<uint32_t>(slot[4]) << 16) |
                          (static_cast<uint32_t>(slot[5]) << 24);
    readat(titleoffset, page->title, TITLE_SIZE);
    page->title[TITLE_SIZE - 1] = '\0';
    if (pageoffset <= 0x7FFFFFFF)
        readat(static_cast<int32_t>(pageoffset), &page->record, sizeof page->record);
}

// A text centred in the 65-character field; a longer one is cut to the field.
std::string centred(const char* text) {
    // strnlen bounds the read, so text need not end within the field.
    std::string s(text, strnlen(text, FIELD));
    int half = static_cast<int>(s.size()) / 2;
    // A text of 64 or 65 characters already fills the field and is returned without padding. A
    // 10-character text has half 5 and starts at position 27.
    if (half >= 32) return s;
    std::string field(FIELD, ' ');
    field.replace(static_cast<size_t>(32 - half), s.size(), s);
    return field;
}

// Returns exactly width characters. The blanks matter because showpage paints over the previous
// page without clearing it.
std::string padded(const char* text, size_t width) {
    std::string s(text, strnlen(text, width));
    s.resize(width, ' ');
    return s;
}

const char* hinttext(char type) {
    switch (type) {
        case 'B':
            return "press  PGUP  to go backward,";
        case 'E':
            return "PGDN \xCD forward, PGUP \xCD back,";
        case 'F':
            return "press  PGDN  to go forward, ";
        default:
            return "           press";
    }
}

// Paints each part at a fixed place inside the box helpview has opened; the box itself is not
// redrawn between pages.
void showpage(const helppage& page) {
    const pagerecord& r = page.record;
    std::string hint =
        std::string("   ") + hinttext(r.type) + " F1 \xCD general help,   ESC to exit    ";
    printat(6, 22, padded(hint.c_str(), 68).c_str(), uicolors[19]);

    printat(8, 6, centred(page.title).c_str(), uicolors[16]);
    // The underline is as long as the title, so centring puts it exactly below.
    std::string rule(strlen(page.title), '\xC4');
    printat(8, 7, centred(rule.c_str()).c_str(), uicolors[16]);

    char counter[16];
    snprintf(counter, sizeof counter, "%02d of %02d", r.number, r.count);
    printat(65, 8, counter, uicolors[15]);

    // The heading, then the body lines, each NUL-terminated.
    char text[PAGE_TEXT + 1];  // a NUL after the text, whatever the file held
    memcpy(text, r.text, PAGE_TEXT);
    text[PAGE_TEXT] = '\0';
    const char* p = text;
    const char* end = text + PAGE_TEXT;
    printat(8, 9, centred(p).c_str(), uicolors[17]);
    p += strlen(p) + 1;
    // The count comes from the file, so it is limited to the rows the box has.
    int lines = r.lines < BODY_LINES ? r.lines : BODY_LINES;
    // All ten rows are written even for a short page; otherwise lines of a longer page shown
    // before would remain.
    for (int i = 0; i < BODY_LINES; ++i) {
        const char* line = "";
        // p can pass end when the text has no closing NUL or the count is too high; the remaining
        // rows are then blank.
        if (i < lines && p < end) {
            line = p;
            p += strlen(p) + 1;
        }
        printat(8, 11 + i, padded(line, FIELD).c_str(), uicolors[18]);
    }
}

}  // namespace

void helpcheck() {
    if (hlppath[0] == '\0') return;
    helphandle = dosopen(hlppath, OPEN_READ | SHARE_DENYNONE);
    if (helphandle < 0) {
        // Any negative result becomes -1, the value for no help.
        helphandle = -1;
        return;
    }
    char head[11] = {};
    dosread(helphandle, head, 10);
    // strncmp stops at the signature's NUL, so the file must hold its four bytes and then a zero
    // byte. A failed read leaves head zeroed and fails the test.
    if (strncmp(head, SIGNATURE, 10) == 0) return;
    printat(0, 0, hlppath, 0x0F);
    printat(static_cast<int>(strlen(hlppath)) + 1, 0, ": this file is not the correct version!",
            0x0F);
    delaycs(300);
    dosclose(helphandle);
    helphandle = -1;
}

void helpclose() {
    if (helphandle < 0) return;
    dosclose(helphandle);
    helphandle = -1;
}

// Does nothing for number 0 or without an open file. The screen and the cursor shape are put back
// on leaving.
void helpview(int number) {
    if (number == 0 || helphandle < 0) return;
    uint8_t screen[SCREEN_SAVE_BYTES];
    savescreen(screen);
    openbox(5, 4, 74, 23, uicolors[15], 3);
    uint8_t shapestart = 0;
    uint8_t shapeend = 0;
    biosgetshape(&shapestart, &shapeend);
    cursorshape(0);
    printat(59, 8, "page:", uicolors[15]);
    helppage page;
    for (;;) {
        readpage(number, &page);
        showpage(page);
        int isext = 0;
        int key = getkey(&isext, clockflag);
        char type = page.record.type;
        // isext must be tested along with the code, because scan codes and ASCII overlap: 0x3B is
        // F1 as a scan code but a semicolon as a character.
        if (!isext && key == KEY_ESC) break;
        if (!isext) continue;
        if (key == KEY_F1) {
            // No history is kept: PgUp and PgDn then move from the general page, not from the one
            // left.
            if (helpgeneral != 0) number = helpgeneral;
        } else if (key == KEY_PGUP) {
            // Neighbouring pages of a topic have consecutive numbers, and the type letter stops
            // the paging at the topic's ends.
            if (type == 'B' || type == 'E')
                --number;
            else
                beep();
        } else if (key == KEY_PGDN) {
            if (type == 'F' || type == 'E')
                ++number;
            else
                beep();
        }
    }
    restorescreen(screen);
    biossetshape(shapestart, shapeend);
}
