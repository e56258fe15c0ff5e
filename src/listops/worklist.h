// The work list changed.lst (current directory): the listings queued for sorting and
// colorizing, one listing record a line ("path", a blank, " *nc* " when the listing is
// not to be colorized, the sort digit), among the undo records of the apply step.
#pragma once

#include <cstdint>
#include <string>

#include "fileio/stream.h"
#include "listops/filestamp.h"

struct bfile;

extern const char* const WORKLIST_NAME;  // "changed.lst"
extern const char* const NOCOLOR_MARK;   // " *nc* "
// Marks a listing record that was only queued, not backed up ("*nb* " before the sort
// digit): the undo restores only listings whose NAME.BAK the last command made.
extern const char* const NOBACKUP_MARK;  // "*nb* "

// The work list while a command writes it (created anew by each command that queues or
// changes listings); null when closed. Open and close it with worklistcreate and
// worklistclose, which keep the index of queued listings that inworklist reads.
extern dosstream* worklist;

// Create the work list, emptying an old one (read and write). 0, or -1 after the
// error window.
int worklistcreate();
void worklistclose();
// Set around the switches of a batch run: the backups one switch made stand for the
// whole run (see backuplisting).
void worklistbatch(bool running);

// True when the open work list already holds a listing record of `path`, letter case
// ignored (DOS names do, so one listing spelled two ways is queued once).
bool inworklist(const char* path);

// The marker for a listing with this DIR description: " *nc* " for upload listings
// (their description contains " upload"), else empty.
const char* nocolormark(const char* descr);

// Marks a listing record whose NAME.BAK the command made, with that backup's fingerprint
// ("*bk SIZE HASH* " before the sort digit): the undo restores a listing only from that
// very file.
extern const char* const BACKUP_MARK;  // "*bk "

// Append one listing record ("%s %s*bk %s* %d\n", CR LF on disk) of a listing whose
// backup has the fingerprint `backup`; a sort order that is not one digit is written as 0. 0,
// or -1 after the error window of a write error.
int queuelisting(const char* path, const char* mark, int sort, const fingerprint& backup);
// The same for a listing queued without a backup ("%s %s*nb* %d\n").
int queueunsaved(const char* path, const char* mark, int sort);

// The listing a listing record names: its text up to the first blank (paths hold none;
// the markers " *nc* ", "*nb* " or "*bk ...* " and the sort digit follow). Empty for the deletion
// and move records and for a line without the blank and digit.
std::string recordpath(const char* line);

// The next whole line of a work list opened with chkbopen, however long (a line longer
// than a reader's buffer would otherwise come back in pieces, each read as a record).
// False at the end.
bool nextrecord(bfile* list, std::string& line);

// The backup of a listing: backupdir, the listing's file name, ".BAK".
std::string backuppath(const char* path);

// The listing whose NAME.BAK this run already made and that `path` would overwrite with
// its own backup; null when there is none.
const char* backupclash(const char* path);

// Queue a listing for sorting: unless already queued, copy it to backupdir as NAME.BAK
// (keeping its date) and append its listing record. In a batch run, a listing that an
// earlier switch backed up keeps that backup and is queued as backed up. A listing whose NAME.BAK
// this run already made for another listing is skipped with a message (and exit code 1 without a
// terminal). 0 when queued or skipped, -1 when the backup directory is unusable or the
// work list could not be written.
int backuplisting(const char* path, int sort, const char* descr);

// Sort and colorize every listing the work list names, in file order, until the list is
// exhausted or the run is aborted.
void runworklist();
