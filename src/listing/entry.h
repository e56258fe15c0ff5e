// The line record of a listing: one 102-byte fileentry per line, in one of three layouts
// chosen by its kind. The layout is also what the record store writes to its swap file,
// so every offset is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

// Line kinds, tested in this order: secondary, entry, text.
enum : uint16_t {
    LINE_TEXT = 0,
    LINE_ENTRY = 1,
    LINE_SECONDARY = 2,
    // The rest of a line too long for the record before it (text layout, up to 99
    // characters a record): it goes wherever that record goes and is written on its line.
    LINE_MORE = 3,
};

// Packed dates that are markers rather than dates.
constexpr uint16_t DATE_OFFLINE = 0xFFFF;
constexpr uint16_t DATE_DELETED = 0xFFFE;

// `found` of an entry line.
enum : uint16_t {
    FOUND_ADDED = 0,      // added from the disk directory
    FOUND_MISSING = 1,    // looked for and not found
    FOUND_UNCHECKED = 2,  // as read from the listing
};

// `mark` of an entry line.
enum : uint16_t {
    MARK_NONE = 0,
    MARK_DELETE = 1,
    MARK_COPY = 2,
    MARK_REMOVE = 3,
};

constexpr uint8_t CONF_OFFLINE = 0xFF;  // `toconf` of an entry sent off-line

constexpr size_t TEXTLINE_MAX = 99;       // characters a text line record holds
constexpr size_t SECONDARYLINE_MAX = 80;  // characters a secondary line record holds
constexpr size_t ENTRYNAME_MAX = 12;
constexpr size_t ENTRYDESC_MAX = 45;
constexpr size_t ENTRYLINE_MINLEN = 30;  // shortest line that can be an entry line
constexpr size_t DATECOLUMN = 23;        // first column of the 8-character date column
constexpr size_t DATECOLUMN_WIDTH = 8;
constexpr size_t SIZECOLUMN = 12;  // columns 12-20: the size
constexpr size_t SIZECOLUMN_WIDTH = 9;
constexpr size_t DESCCOLUMN = 33;

struct textfields {
    char text[100];
} __attribute__((packed));

struct entryfields {
    uint16_t found;
    char oldname[13];
    int32_t size;
    uint16_t olddate;
    char desc[46];
    char name[13];
    uint16_t date;
    uint8_t toconf;
    uint16_t todir;
    uint16_t mark;
    uint16_t lineno;
    uint8_t zero[11];
} __attribute__((packed));

struct secondaryfields {
    char text[81];
    char ownername[13];
    uint16_t ownerdate;
    uint16_t ownerline;
    uint16_t seq;
} __attribute__((packed));

// One listing line. `kind` selects the member of the union that is in use:
// txt for LINE_TEXT, ent for LINE_ENTRY, sec for LINE_SECONDARY.
struct fileentry {
    uint16_t kind;
    union {
        textfields txt;
        entryfields ent;
        secondaryfields sec;
    } __attribute__((packed));
} __attribute__((packed));

static_assert(sizeof(textfields) == 100);
static_assert(sizeof(entryfields) == 100);
static_assert(sizeof(secondaryfields) == 100);
static_assert(sizeof(fileentry) == 102);
constexpr size_t FILEENTRY_SIZE = sizeof(fileentry);

static_assert(offsetof(fileentry, kind) == 0);
static_assert(offsetof(fileentry, txt.text) == 2);

static_assert(offsetof(fileentry, ent.found) == 2);
static_assert(offsetof(fileentry, ent.oldname) == 4);
static_assert(offsetof(fileentry, ent.size) == 17);
static_assert(offsetof(fileentry, ent.olddate) == 21);
static_assert(offsetof(fileentry, ent.desc) == 23);
static_assert(offsetof(fileentry, ent.name) == 69);
static_assert(offsetof(fileentry, ent.date) == 82);
static_assert(offsetof(fileentry, ent.toconf) == 84);
static_assert(offsetof(fileentry, ent.todir) == 85);
static_assert(offsetof(fileentry, ent.mark) == 87);
static_assert(offsetof(fileentry, ent.lineno) == 89);
static_assert(offsetof(fileentry, ent.zero) == 91);

static_assert(offsetof(fileentry, sec.text) == 2);
static_assert(offsetof(fileentry, sec.ownername) == 83);
static_assert(offsetof(fileentry, sec.ownerdate) == 96);
static_assert(offsetof(fileentry, sec.ownerline) == 98);
static_assert(offsetof(fileentry, sec.seq) == 100);

// The kind a listing line has: secondary when it begins with a blank and holds a "|",
// entry when it does not begin with a blank, has at least 30 characters and a date
// column that packdate accepts, text otherwise.
uint16_t linekind(const char* line);
// The same, with the packed date of an entry line stored in `date` (untouched for the
// other kinds), so that a loader reads the date column once.
uint16_t linekind(const char* line, uint16_t& date);

// Build an entry record from an entry line exactly as the listing loader does (record
// zeroed first; `lineno` 0, the caller sets it). Returns false, leaving the record
// untouched, when the line is not an entry line by the rules of linekind.
bool makeentry(const char* line, uint8_t conf, uint16_t dir, fileentry* rec);
// The same for a line that linekind found to be an entry line dated `date`.
void makeentry(const char* line, uint16_t date, uint8_t conf, uint16_t dir, fileentry* rec);

// The decimal value of a size column: leading blanks skipped, commas between digits
// skipped (so "12,345" is 12345), reading stops at any other non-digit; at most `width`
// characters are looked at.
int32_t readsize(const char* column, size_t width);
