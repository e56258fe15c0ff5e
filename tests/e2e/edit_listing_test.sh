#!/usr/bin/env bash
# Editing a listing of the demo board without saving: pages, a field of each kind, the
# three marks, a line inserted and deleted, every answer of the save question but Y, and
# Esc with nothing changed. The listing on disk never changes.
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/edit_board.sh"
listing="$board/TOLVANE/DIRS/UTILS"
cp "$listing" "$E2E_WORK/UTILS.orig"

unchanged() { cmp -s "$listing" "$E2E_WORK/UTILS.orig" || h_fail "the listing was written: $1"; }

e_start
h_keys Enter
h_wait "Enter Number of Main Board DIR to Edit"
e_opendir1
rowshows 3 "General DOS utilities" || h_fail "no DIR description on row 3"
rowshows 10 "   0   1 LIST77B.ZIP   12-05-89  LIST text file viewer 7.7b" || h_fail "first entry"

# Pages: down to the last page and back up, then to the first line.
h_keys PageDown
rowwait 1 "Line    16 of    17"
rowshows 19 "TSRCOM.ZIP    DELETED   Duplicate of TSRKIT - deleted" || h_fail "last page"
h_keys PageUp
rowwait 1 "Line    15 of    17"
rowshows 5 "Main Board - General DOS utilities" || h_fail "not back on the first page"
h_keys C-PageUp
rowwait 1 "Line     1 of    17"

# Nothing changed: Esc leaves without the question.
h_keys Escape
rowwait 7 "Enter Number of Main Board DIR to Edit ? 1"
h_notshows "Save the changes made" || h_fail "asked to save an unchanged listing"
unchanged "Esc without changes"

# Name, date and description of LIST77B.ZIP.
e_opendir1
e_editlist77b
# The marks on the next three entries: delete, copy only, remove.
h_keys Down Down
rowwait 1 "Line     9 of    17"
h_keys F9 Down F8 Down F7
rowwait 15 "CLEANUP.ZIP   DELETED "
row 15 | grep -q "^║Z " || h_fail "no remove mark"
rowshows 13 "D  0   1 SD310.ZIP" || h_fail "no delete mark"
rowshows 14 "C  0   1 WHEREIS.ZIP" || h_fail "no copy mark"
# A line inserted after CLEANUP.ZIP, then deleted again.
h_keys M-i
h_wait "Prefill with File, Size, Date & Description guidelines"
h_keys Enter
rowwait 1 "Line    12 of    18"
rowshows 17 "DSKTST2.ZIP" || h_fail "the following lines did not move down"
h_keys M-d
rowwait 1 "Line    12 of    17"
rowshows 16 "DSKTST2.ZIP" || h_fail "the inserted line was not deleted"

# Esc asks; N goes back to the editor with everything as it was.
h_keys Escape
h_wait "Save the changes made (Yes; No-resume edit; Abort-exit, no save)"
h_wait "Exit DIR File Editor"
h_text N
h_keys Enter
h_waitgone "Save the changes made"
rowshows 10 "LIST78.ZIP    01-02-93  Viewer, new version" || h_fail "edits lost after N"
# Esc at the question is N as well.
h_keys Escape
h_wait "Save the changes made"
h_keys Escape
h_waitgone "Save the changes made"
row 15 | grep -q "^║Z .*CLEANUP.ZIP   DELETED " || h_fail "marks lost after Esc"
# A throws everything away.
h_keys Escape
h_wait "Save the changes made"
h_text A
h_keys Enter
rowwait 7 "Enter Number of Main Board DIR to Edit ? 1"
unchanged "after A"
h_notshows "Process DIR Files" || h_fail "A applied the changes"

# The listing opens as it was.
e_opendir1
rowshows 10 "   0   1 LIST77B.ZIP   12-05-89  LIST text file viewer 7.7b" || h_fail "edits kept"
h_keys Escape
rowwait 7 "Enter Number of Main Board DIR to Edit"
h_keys Escape
e_quit
unchanged "at the end"
echo "listing editor ok"
