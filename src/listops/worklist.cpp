#include "listops/worklist.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "fileio/bfile.h"
#include "fileio/checked.h"
#include "fileio/copy.h"
#include "fileio/progstate.h"
#include "hostcfg/defaults.h"
#include "hostcfg/dirlst.h"
#include "kit/video.h"
#include "listing/pathcheck.h"
#include "listing/strings.h"
#include "listops/showline.h"

const char* const WORKLIST_NAME = "changed.lst";
const char* const NOCOLOR_MARK = " *nc* ";
const char* const NOBACKUP_MARK = "*nb* ";
const char* const BACKUP_MARK = "*bk ";

dosstream* worklist = nullptr;

namespace {

// The listing paths queued in the work list that worklistcreate made, so that a run over
// a thousand listings does not read the growing list once per listing.
dosstream* indexed = nullptr;
std::unordered_set<std::string> queued;
// The backup files this run made, with the listing each one holds. Listings of one name
// in different directories would share NAME.BAK: the second copy would destroy the first
// listing's backup, and an undo would then copy the second listing over the first.
// A batch run keeps them from one switch to the next: its switches make one change, so a
// listing that an earlier switch backed up (/ADD, before it added to it) keeps that backup
// and is queued as backed up again, and the undo puts back what the whole run did.
struct backupmade {
    std::string listing;  // the listing it holds
    fingerprint print;    // its bytes when it was made
};
std::unordered_map<std::string, backupmade> backups;
bool batchrun = false;

// The next whole line of the work list without its line end; false at end of file.
bool readline(std::string& line) {
    line.clear();
    char chunk[128];
    while (streamgets(chunk, sizeof chunk, worklist) != nullptr) {
        line += chunk;
        if (!line.empty() && line.back() == '\n') break;
    }
    if (line.empty()) return false;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return true;
}

}  // namespace

bool nextrecord(bfile* list, std::string& line) {
    line.clear();
    char piece[256];
    if (bgets(piece, sizeof piece, list) != 0) return false;
    line = piece;
    while ((list->flags & BF_SPLIT) != 0 && bgets(piece, sizeof piece, list) == 0) line += piece;
    return true;
}

std::string backuppath(const char* path) {
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p)
        if (*p == '\\' || *p == ':') name = p + 1;
    return joinpath(defrec.backupdir, name) + ".BAK";
}

int worklistcreate() {
    // Emptied, then written in place: each record is on disk once it is flushed, so
    // that after a crash the undo finds what the run did (a replacement file would
    // only reach changed.lst at its close).
    dosstream* emptied = chkfopen(WORKLIST_NAME, "w+t");
    worklist =
        emptied != nullptr && chkfclose(emptied) == 0 ? chkfopen(WORKLIST_NAME, "r+t") : nullptr;
    queued.clear();
    if (!batchrun) backups.clear();
    indexed = worklist;
    return worklist == nullptr ? -1 : 0;
}

void worklistbatch(bool running) {
    batchrun = running;
    backups.clear();
}

void worklistclose() {
    if (worklist != nullptr) chkfclose(worklist);
    worklist = nullptr;
    indexed = nullptr;
    queued.clear();
    if (!batchrun) backups.clear();
}

bool inworklist(const char* path) {
    if (worklist == nullptr) return false;
    const std::string key = pathkey(path);
    if (worklist == indexed) return queued.count(key) != 0;
    const int32_t position = streamtell(worklist);
    streamrewind(worklist);
    bool found = false;
    std::string line;
    while (!found && readline(line)) {
        if (line.empty() || line[0] == '-' || line[0] == '=') continue;
        line.resize(std::min(line.find(' '), line.size()));  // paths hold no blanks
        found = pathkey(line.c_str()) == key;
    }
    streamclearerr(worklist);
    streamseek(worklist, position, 0);
    return found;
}

const char* nocolormark(const char* descr) {
    return std::strstr(descr, " upload") != nullptr ? NOCOLOR_MARK : "";
}

namespace {

// Whether this run's backup NAME.BAK holds this listing.
bool backedupnow(const char* path) {
    const auto made = backups.find(pathkey(backuppath(path).c_str()));
    return made != backups.end() && pathkey(made->second.listing.c_str()) == pathkey(path);
}

// `backup`: the backup's marker, or null for a listing queued without one.
int queuerecord(const char* path, const char* mark, const fingerprint* backup, int sort) {
    const bool backedup = backup != nullptr;
    // The reader takes the record's last character as the order: a DIR.LST sort byte
    // that is no single digit would cut the path short, so it is queued as no sort.
    if (sort < 0 || sort > 9) sort = SORT_NONE;
    const std::string made =
        backedup ? std::string(BACKUP_MARK) + fingerprinttext(*backup) + "* " : NOBACKUP_MARK;
    streamprintf(worklist, "%s %s%s%d\n", path, mark, made.c_str(), sort);
    if (worklist == indexed) queued.emplace(pathkey(path));
    // A listing queued without a backup leaves the undo nothing to restore, so its record
    // may wait in the buffer for the next one that must reach the disk (a /LIST run would
    // otherwise write once per listing); a write that already failed is reported now.
    if (!backedup && !streamerror(worklist)) return 0;
    return chkferror(worklist);
}

}  // namespace

std::string recordpath(const char* line) {
    if (line[0] == '-' || line[0] == '=') return {};
    const char* blank = std::strchr(line, ' ');
    return blank != nullptr ? std::string(line, static_cast<size_t>(blank - line)) : std::string();
}

int queuelisting(const char* path, const char* mark, int sort, const fingerprint& backup) {
    return queuerecord(path, mark, &backup, sort);
}

int queueunsaved(const char* path, const char* mark, int sort) {
    return queuerecord(path, mark, nullptr, sort);
}

const char* backupclash(const char* path) {
    const auto made = backups.find(pathkey(backuppath(path).c_str()));
    if (made == backups.end() || pathkey(made->second.listing.c_str()) == pathkey(path))
        return nullptr;
    return made->second.listing.c_str();
}

int backuplisting(const char* path, int sort, const char* descr) {
    if (inworklist(path)) return 0;
    const std::string message = std::string("Backing up: ") + path;
    showline(message.c_str(), uicolors[10]);
    if (askpath(defrec.backupdir, 3, 0) != 0) return -1;
    const std::string backup = backuppath(path);
    const std::string key = pathkey(backup.c_str());
    if (backedupnow(path))
        return queuelisting(path, nocolormark(descr), sort, backups.find(key)->second.print);
    if (backups.count(key) != 0) {
        // Left out of the run, as a listing whose backup failed is.
        const std::string why = "Not sorted: " + backup + " is another listing's backup";
        showline(why.c_str(), uicolors[2]);
        batchfailed();
        return 0;
    }
    // Only a backup that was made is another listing's: a failed one (its name taken by
    // a directory, say) has been told and leaves the name to the next listing's try.
    // The backup is known by the bytes its copy wrote.
    contenthash written;
    if (copyhashed(path, backup.c_str(), COPY_OWNFILE, written) != 0) return 0;
    fingerprint made{};
    if (!fingerprintfrom(written, made)) {
        showline(("Not sorted: " + backup + " is too large to be known again").c_str(),
                 uicolors[2]);
        batchfailed();
        return 0;
    }
    backups.emplace(key, backupmade{path, made});
    return queuelisting(path, nocolormark(descr), sort, made);
}
