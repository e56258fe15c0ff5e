#include "listing/listingload.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "fileio/bfile.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "listing/busy.h"
#include "listing/findentry.h"
#include "listing/linebuilder.h"
#include "listing/listingdate.h"
#include "listing/virtual.h"
#include "platform/dos.h"

const char* const LISTING_HEADER1 = "Filename       Size      Date    Description of File Contents";
const char* const LISTING_HEADER2 =
    "============ ========  ========  ============================================";

int reccount = 0;

namespace {

constexpr int LINEBUF_SIZE = 102;  // a listing line read yields at most 101 characters

// The owning entry of the secondary lines that follow it.
struct ownerstate {
    char name[13] = "";
    uint16_t date = 0;
    uint16_t line = 0;
    uint16_t seq = 0;  // consecutive secondary lines so far
};

// Build the record of the line at `text` and return how many of its characters the record
// holds; the rest goes into LINE_MORE records. Each record holds what one row of the
// editor shows: a text or secondary line its first LINEROW_WIDTH characters, an entry the
// line up to the end of its description, a LINE_MORE record MOREROW_WIDTH more.
size_t morerecord(const char* text, uint16_t kind, size_t width, fileentry* rec) {
    const size_t length = std::strlen(text);
    const size_t taken = length < width ? length : width;
    std::memset(rec, 0, sizeof *rec);
    rec->kind = kind;
    std::memcpy(rec->txt.text, text, taken);
    return taken;
}

size_t buildrecord(const char* text, uint8_t conf, uint16_t dir, ownerstate& owner,
                   fileentry* rec) {
    const size_t length = std::strlen(text);
    uint16_t date = 0;
    const uint16_t kind = linekind(text, date);
    if (kind == LINE_SECONDARY) {
        std::memset(rec, 0, sizeof *rec);
        const size_t taken = length < LINEROW_WIDTH ? length : LINEROW_WIDTH;
        rec->kind = LINE_SECONDARY;
        std::memcpy(rec->sec.text, text, taken);
        std::memcpy(rec->sec.ownername, owner.name, sizeof owner.name);
        rec->sec.ownerdate = owner.date;
        rec->sec.ownerline = owner.line;
        rec->sec.seq = ++owner.seq;
        return taken;
    }
    owner.seq = 0;
    if (kind == LINE_ENTRY) {
        makeentry(text, date, conf, dir, rec);
        rec->ent.lineno = static_cast<uint16_t>(reccount);
        std::memcpy(owner.name, rec->ent.oldname, sizeof owner.name);
        owner.date = rec->ent.date;
        owner.line = rec->ent.lineno;
        return length < DESCCOLUMN + ENTRYDESC_MAX ? length : DESCCOLUMN + ENTRYDESC_MAX;
    }
    return morerecord(text, LINE_TEXT, LINEROW_WIDTH, rec);
}

// One whole line, however long: bgets delivers a long line in pieces. False at the end of
// the file or on a read failure.
bool nextline(bfile* bf, std::string& line) {
    char piece[LINEBUF_SIZE];
    line.clear();
    do {
        if (bgets(piece, sizeof piece, bf) != 0) return false;
        line += piece;
    } while (bf->flags & BF_SPLIT);
    return true;
}

// True when a file (not a directory) of that name is there although it did not open.
bool existsunopened(const char* path) {
    if (std::strpbrk(path, "*?") != nullptr) return false;
    const int attr = findentry(path);
    return attr >= 0 && (attr & ATTR_DIRECTORY) == 0;
}

// The listing did not open: offer to create it. A listing that is there but could not be
// read is only reported, since creating it would replace its lines with the header.
bool askcreate(const char* path) {
    const bool offer = !existsunopened(path);
    msgalertbox("Unable to open file", path, uicolors[10]);
    if (offer) return msgask("Do you want to create it", 'N') == 1;
    msgbox();
    return false;
}

// Create the listing with its two header lines and open it for reading.
int createlisting(const char* path, bfile* bf) {
    if (chkbopen(path, OPEN_WRITE | SHARE_DENYALL, bf) != 0) return -1;
    const bool written = bputs(LISTING_HEADER1, bf) == 0 && bputs("\r\n", bf) == 0 &&
                         bputs(LISTING_HEADER2, bf) == 0 && bputs("\r\n", bf) == 0;
    if (bclose(bf) != 0 || !written) return -1;
    return chkbopen(path, OPEN_READ | SHARE_DENYNONE, bf);
}

// The longest line whose head record holds all of it, of whatever kind.
constexpr size_t WHOLEHEAD =
    LINEROW_WIDTH < DESCCOLUMN + ENTRYDESC_MAX ? LINEROW_WIDTH : DESCCOLUMN + ENTRYDESC_MAX;

// The LINE_MORE records that continue `line` after its head record, as linerecords
// splits it; counted from its length alone, since building the records would double the
// cost of a load.
uint64_t morerecords(const std::string& line) {
    if (line.size() <= WHOLEHEAD) return 0;
    const size_t head =
        linekind(line.c_str()) == LINE_ENTRY ? DESCCOLUMN + ENTRYDESC_MAX : LINEROW_WIDTH;
    if (line.size() <= head) return 0;
    return (line.size() - head + MOREROW_WIDTH - 1) / MOREROW_WIDTH;
}

// The LINE_MORE records of all the lines that nextline reads from `bf`. Most lines fit
// their head record and are passed over as bgets reads them.
uint64_t morerecordsof(bfile* bf) {
    uint64_t more = 0;
    char piece[LINEBUF_SIZE];
    std::string line;
    while (bgets(piece, sizeof piece, bf) == 0) {
        if ((bf->flags & BF_SPLIT) == 0 && strnlen(piece, WHOLEHEAD + 1) <= WHOLEHEAD) continue;
        line = piece;
        while (bf->flags & BF_SPLIT) {
            if (bgets(piece, sizeof piece, bf) != 0) return more;  // as nextline ends
            line += piece;
        }
        more += morerecords(line);
    }
    return more;
}

// The records of one line, head first, each handed to `take` (false stops): how the
// loader splits a line.
template <typename Take>
bool linerecords(const std::string& line, uint8_t conf, uint16_t dir, ownerstate& owner,
                 Take take) {
    const char* rest = line.c_str();
    bool head = true;
    do {
        fileentry rec;
        rest += head ? buildrecord(rest, conf, dir, owner, &rec)
                     : morerecord(rest, LINE_MORE, MOREROW_WIDTH, &rec);
        head = false;
        if (!take(rec)) return false;
    } while (*rest != '\0');
    return true;
}

// The records of the listing at `path` into the open store: from `opened` when the caller
// opened it already (read from its start), else opened here.
int loadfrom(const char* path, bfile* opened, uint8_t conf, uint16_t dir, int progress) {
    reccount = 0;
    if (path[0] == '\0') {
        char message[64];
        std::snprintf(message, sizeof message, "No filename found in DIR.LST for Directory #%d",
                      dir);
        msgnotice(message);
        return -1;
    }
    bfile bf{};
    if (opened != nullptr) {
        bf = *opened;
    } else if (bopen(path, OPEN_READ | SHARE_DENYNONE, &bf) != 0) {
        if (!askcreate(path) || createlisting(path, &bf) != 0) return -1;
    }
    ownerstate owner;
    std::string line;
    const auto store = [progress](const fileentry& rec) {
        if (virtstore(reccount, &rec) != 0) return false;
        ++reccount;
        if (progress) {
            busychar(slottab[reccount - 1].kind == VSLOT_SWAP ? '*' : '.');
            busytick();
        }
        return true;
    };
    while (nextline(&bf, line)) {
        if (!linerecords(line, conf, dir, owner, store)) {
            bclose(&bf);
            return -1;
        }
    }
    // bgets also ends on a read error; only the end of the file is a complete read.
    const bool complete = (bf.flags & BF_EOF) != 0;
    bclose(&bf);
    return complete ? 0 : -1;
}

}  // namespace

// One open serves both readings: the count that sizes the store, then the load.
int readlisting(const char* path, unsigned maxlines, uint8_t conf, uint16_t dir, int progress) {
    uint64_t more = 0;
    bfile bf{};
    const bool opened = path[0] != '\0' && bopen(path, OPEN_READ | SHARE_DENYNONE, &bf) == 0;
    if (opened) {
        more = morerecordsof(&bf);
        brewind(&bf);
    }
    const uint64_t slots = maxlines + more;
    virtinit(static_cast<unsigned>(slots < LISTING_SLOTS_MAX ? slots : LISTING_SLOTS_MAX),
             FILEENTRY_SIZE);
    return loadfrom(path, opened ? &bf : nullptr, conf, dir, progress);
}

int loadlisting(const char* path, uint8_t conf, uint16_t dir, int progress) {
    return loadfrom(path, nullptr, conf, dir, progress);
}

namespace {

// The plain line of `rec` into `out` (PLAINLINE_SIZE bytes and room for `ending`), as
// "%-12.12s%9ld  %s  %.45s" for an entry and "%.80s" or "%.99s" for the other kinds; its
// length with the ending.
size_t buildline(const fileentry* rec, char* out, const char* ending) {
    linebuilder line(out, PLAINLINE_SIZE - 1);
    if (rec->kind == LINE_ENTRY) {
        char date[DATETEXT_SIZE];
        line.padded(rec->ent.name, ENTRYNAME_MAX);
        line.number(rec->ent.size, SIZECOLUMN_WIDTH);
        line.chars("  ", 2);
        line.chars(datetext(rec->ent.date, date), DATETEXT_SIZE - 1);
        line.chars("  ", 2);
        line.text(rec->ent.desc, ENTRYDESC_MAX);
    } else if (rec->kind == LINE_SECONDARY) {
        line.text(rec->sec.text, SECONDARYLINE_MAX);
    } else {
        line.text(rec->txt.text, TEXTLINE_MAX);
    }
    line.finish(ending);
    return line.length() + std::strlen(ending);
}

}  // namespace

char* formatline(const fileentry* rec, char* out) {
    buildline(rec, out, "");
    return out;
}

int plainline(bfile* out, const fileentry* rec) {
    char line[PLAINLINE_SIZE + 2];
    // The rest of a long line goes on the line written just before it.
    if (rec->kind == LINE_MORE) bretract("\r\n", out);
    return bputn(line, buildline(rec, line, "\r\n"), out);
}
