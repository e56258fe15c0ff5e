// One listing as the lines of its monospace block on the web files list: every line in the
// colour that the colorized copy gives it (CSS classes named in webpage.cpp's style sheet),
// and each entry line together with the lines under it in one group, which the page's
// filter shows or hides as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class webout;

// The longest line given to weblisting::line: the reader cuts longer ones, as the
// listing reader does, so that a line's page form always fits the page buffer.
constexpr size_t WEBLINE_MAX = 128 * 1024;
// Text lines held back under an entry past this size close its group (a secondary line so
// far below its entry is taken for one of no entry), so that what is held back is at most
// this and one line's page form, whatever the listing holds.
constexpr size_t WEBHELD_MAX = 64 * 1024;

class weblisting {
  public:
    explicit weblisting(webout& out) : out(out) {}

    // One line without its line end (at most WEBLINE_MAX bytes). text[n] is overwritten:
    // the line's kind is told from it as a NUL-terminated text, as the listing reader
    // sees it.
    void line(uint8_t* text, size_t n);
    // The end of the listing: its last group closed and the text lines held back written.
    void finish();

    unsigned long entries() const { return count; }

  private:
    void entryline(const uint8_t* text, size_t n, uint16_t date);
    void closegroup();

    webout& out;
    bool header = true;    // no entry or secondary line yet: text lines are its heading
    bool ingroup = false;  // an entry's group is open
    // Text lines after an entry: inside its group when a secondary line of the same entry
    // follows them, after the group otherwise or once they pass WEBHELD_MAX.
    std::string heldback;
    unsigned long count = 0;
};

// Give the lines of the listing open on `in` to `lines`, from where the handle stands up
// to the first Ctrl-Z or the size the file had when it was opened. Lines end as the
// listing reader ends them (CR, LF, CR LF, CR CR LF); the last one needs no end. Reads go
// through the retry policy; false when one was given up (reported): the lines before it
// were given.
bool readweblisting(int in, weblisting& lines);
