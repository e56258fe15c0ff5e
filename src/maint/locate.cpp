#include "maint/locate.h"

#include <cstdio>
#include <cstring>

#include "kit/fields.h"
#include "kit/sound.h"
#include "kit/video.h"
#include "listing/entry.h"
#include "listing/listingdate.h"
#include "listing/listingload.h"
#include "listing/strings.h"
#include "listing/virtual.h"
#include "maint/filespec.h"

char findspec[FINDSPEC_SIZE];
char findtext[FINDTEXT_SIZE];
uint8_t lastfind = 0;

namespace {

constexpr int SPECFIELD_WIDTH = 12;
constexpr int TEXTFIELD_WIDTH = 26;

struct promptlayout {
    int left, right;  // the box, rows 5-18
    int textcol;      // explanation, field and NOTE lines
    int notecol;      // the two lines under NOTE
    const char* line1;
    const char* line2;
    const char* lastnote;
    const char* label;
    int width;
};

const promptlayout specprompt = {
    3,
    76,
    5,
    12,
    "You may locate any file within this listing by entering a single",
    "file name or by using DOS wild card conventions (e.g. *.TXT, A?.T?T).",
    "move the cursor to the top before pressing [Alt-L].",
    "File Search Specification",
    SPECFIELD_WIDTH,
};

const promptlayout textprompt = {
    2,
    77,
    4,
    11,
    "You may locate any text within this listing by typing in text as you",
    "would for a Tolvane Flitz Dir Scan.",
    "move the cursor to the top before pressing [Alt-Z].",
    "Enter Search Text",
    TEXTFIELD_WIDTH,
};

// Draws the prompt box and edits `value` in it; false when the field was left with Esc.
bool askvalue(const promptlayout& p, char* value) {
    openbox(p.left, 5, p.right, 18, uicolors[0], 1);
    printat(p.textcol, 7, p.line1, uicolors[10]);
    printat(p.textcol, 8, p.line2, uicolors[10]);
    printat(p.textcol, 14, "NOTE:  The file search begins at the line following the current line.",
            uicolors[11]);
    printat(p.notecol, 15, "In order to begin searching at the top of the file, you must",
            uicolors[11]);
    printat(p.notecol, 16, p.lastnote, uicolors[11]);
    // The shared text may be longer than this field (the board-wide prompts are wider).
    char start[FINDSPEC_SIZE];
    std::snprintf(start, sizeof start, "%.*s", p.width, value);
    // Offered for editing: the first character typed replaces it, Right or End keep it.
    inputstr(p.textcol, 11, p.width, p.label, start, value, anychars, 1, 1, 0);
    striptrailing(value, ' ');
    return keystate != KS_ESC;
}

// Searches the lines after the current one; a hit becomes the top line of the page.
template <typename Test>
int searchafter(int& top, int& row, Test hit) {
    fileentry rec;
    for (int index = top + row + 1; index < reccount; ++index) {
        if (virtfetch(index, &rec) != 0) continue;
        if (hit(rec)) {
            top = index;
            row = 0;
            return 1;
        }
    }
    return 0;
}

// The file name a line stands for: an entry's name, the owner's name of a secondary line,
// the first 12 characters of a text line. Upper-cased before normname, so that a name it
// leaves unchanged still compares with the upper-case specification.
void linename(const fileentry& rec, char* name) {
    const char* source = rec.kind == LINE_ENTRY       ? rec.ent.name
                         : rec.kind == LINE_SECONDARY ? rec.sec.ownername
                                                      : rec.txt.text;
    std::snprintf(name, NORMNAME_SIZE, "%.12s", source);
    striptrailing(name, ' ');
    upcase(name);
    normname(name);
}

// An entry is searched as name~description~date~size, so that a text only matches
// across two fields when it holds the "~" itself.
bool texthit(const fileentry& rec) {
    char joined[PLAINLINE_SIZE];
    if (rec.kind == LINE_ENTRY) {
        char date[DATETEXT_SIZE];
        std::snprintf(joined, sizeof joined, "%s~%s~%s~%ld", rec.ent.name, rec.ent.desc,
                      datetext(rec.ent.date, date), static_cast<long>(rec.ent.size));
    } else {
        std::snprintf(joined, sizeof joined, "%s",
                      rec.kind == LINE_SECONDARY ? rec.sec.text : rec.txt.text);
    }
    upcase(joined);
    return std::strstr(joined, findtext) != nullptr;
}

// Runs one search with its optional prompt around it; the screen it covered comes back.
template <typename Search>
int runlocate(const promptlayout& prompt, char* value, bool ask, Search search) {
    uint8_t screen[SCREEN_SAVE_BYTES];
    bool wanted = true;
    if (ask) {
        savescreen(screen);
        wanted = askvalue(prompt, value);
    }
    const int found = wanted && value[0] != '\0' ? search() : 0;
    if (!found) beep();
    if (ask) restorescreen(screen);
    keystate = KS_NONE;
    return found;
}

}  // namespace

int locatefile(int& top, int& row, bool ask) {
    lastfind = 0;
    return runlocate(specprompt, findspec, ask, [&] {
        char spec[FINDSPEC_SIZE];
        std::memcpy(spec, findspec, sizeof spec);
        normname(spec);
        return searchafter(top, row, [&](const fileentry& rec) {
            char name[NORMNAME_SIZE];
            linename(rec, name);
            return wildmatch(spec, name) == 1;
        });
    });
}

int locatetext(int& top, int& row, bool ask) {
    lastfind = 1;
    return runlocate(textprompt, findtext, ask, [&] {
        upcase(findtext);
        return searchafter(top, row, texthit);
    });
}

int locateagain(int& top, int& row) {
    if (lastfind == 0) return locatefile(top, row, false);
    if (lastfind == 1) return locatetext(top, row, false);
    return 0;
}
