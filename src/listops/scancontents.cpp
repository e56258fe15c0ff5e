// The scan's call into the content pass: the directories it walked, the listing entries
// it read, and the pass's progress on the scan's work screen.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <set>

#include "contentscan/contentpass.h"
#include "fileio/checked.h"
#include "hostcfg/defaults.h"
#include "hostcfg/lookup.h"
#include "kit/video.h"
#include "listing/busy.h"
#include "listing/virtual.h"
#include "listops/escpoll.h"
#include "listops/scanentry.h"
#include "listops/scanstate.h"
#include "listops/showline.h"
#include "platform/console.h"
#include "platform/dos_names.h"

namespace {

constexpr int LABEL_COL = 3;
constexpr int PROGRESS_ROW = 16;

// The progress line is drawn at most once a timer tick: the pass reports after every
// file, thousands of them a second.
class screenwatch : public contentwatch {
  public:
    bool stop(const contentcounts& c) override {
        busytick();
        const uint32_t tick = biosticks();
        if (tick != drawn) {
            drawn = tick;
            draw(c);
        }
        return escpoll() != 0;
    }

    // Also called once the pass has ended, for its last figures.
    void draw(const contentcounts& c) const {
        char text[80];
        std::snprintf(text, sizeof text,
                      "%6" PRIu32 " of %6" PRIu32 " files, %10" PRIu64 " of %10" PRIu64 " KB",
                      c.filesdone, c.files, c.bytesdone / 1024, c.bytes / 1024);
        printat(LABEL_COL, PROGRESS_ROW, text, uicolors[13]);
    }

  private:
    uint32_t drawn = UINT32_MAX;
};

// The entry lines of one listing that name any of `names` (upper-cased: DOS names have no
// case, whatever a listing's spelling), as the report quotes them.
void entriesof(const scanlisting& from, const std::set<std::string>& names, entrylines& out) {
    dirrec rec{};
    if (getdirrec(from.conf, from.dir, &rec) != 0) return;
    bfile listing{};
    if (chkbopen(rec.path, OPEN_READ | SHARE_DENYNONE, &listing) != 0) return;
    char line[LISTLINE_SIZE];
    bool midline = false;
    while (bgets(line, sizeof line, &listing) == 0) {
        const bool linestart = !midline;
        midline = (listing.flags & BF_SPLIT) != 0;
        if (!linestart) continue;
        char cut[LISTLINE_SIZE];
        std::memcpy(cut, line, sizeof cut);
        scanrec entry{};
        if (!scanentry(cut, entry)) continue;
        const std::string name = dosuppername(entry.name);
        if (names.count(name) == 0) continue;
        char where[40];
        std::snprintf(where, sizeof where, "Conference %d, DIR %d: ", from.conf, from.dir);
        out[name].push_back(where + std::string(line));
    }
    bclose(&listing);
}

// Only the listings that hold such an entry are read again, each once, in scan order.
entrylines listedentries(const std::set<std::string>& names) {
    std::vector<bool> wanted(scan.listings.size());
    for (int b = scan.diskcount; b < scan.count; ++b) {
        scanrec copy;
        const scanrec& rec = virtrecord(slottab + b, copy);
        if (names.count(dosuppername(rec.name)) != 0) wanted[rec.where] = true;
    }
    entrylines out;
    for (size_t n = 0; n < wanted.size(); ++n)
        if (wanted[n]) entriesof(scan.listings[n], names, out);
    return out;
}

void summaryline(const contentsummary& s) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "Groups of equal files: %zu (%zu files, %" PRIu64
                  " bytes in the extra copies); unread: %zu; files callers cannot see: %zu; "
                  "bytes read: %" PRIu64 "%s",
                  s.totals.groups, s.totals.files, s.totals.wasted, s.unread, s.unseen,
                  s.counts.bytesread, s.stopped ? " (stopped: the report is incomplete)" : "");
    consoleplainline(text);
}

}  // namespace

int comparecontents() {
    printat(LABEL_COL, PROGRESS_ROW - 1, "Comparing file contents...", uicolors[13]);
    if (plainoutput()) consoleplainline("Comparing file contents...");
    busyrestart('.', 1, 32);
    contentrun run;
    run.scanconfs = defrec.scanconfs;
    for (size_t dir = 0; dir < scan.paths.size() && dir < MAX_DIRECTORIES; ++dir)
        if (!scan.paths[dir].empty()) run.dirs.push_back(scan.paths[dir]);
    run.listed = listedentries;
    screenwatch watch;
    contentsummary summary;
    const int result = contentpass(run, watch, summary);
    watch.draw(summary.counts);
    if (plainoutput()) summaryline(summary);
    return result;
}
