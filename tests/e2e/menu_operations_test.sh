#!/usr/bin/env bash
# The listing-wide operations run from the main menu with their questions: Esc at the
# sort question does nothing, "Create Files List" writes TLVFILES.LST after its Y, and
# "Scan for Duplicate/Missing Files" writes ANALYSIS.RPT, and DUPECONT.RPT after Y to its
# question.
set -euo pipefail
source "$E2E_DIR/harness.sh"
h_demoboard

h_start "$host" "TLVDRIVE_C=$board" -- "$TLVFILER"
h_wait "Main Menu"

h_keys B
h_wait "Sort DIR files before colorizing (ESC to abort)"
h_keys Escape
h_waitgone "Sort DIR files before colorizing"
h_shows "Main Menu" || h_fail "not back in the main menu"
[ ! -e "$host/changed.lst" ] || h_fail "Esc at the sort question still made a work list"

h_keys C
h_wait "Create TLVFILES.LST from DIR files"
h_keys Y Enter
h_wait "Create list of files"
h_wait "press any key to continue (ESC exits)"
h_keys Escape
h_wait "Main Menu"
[ -s "$host/TLVFILES.LST" ] || h_fail "no TLVFILES.LST"
head -c 2000 "$host/TLVFILES.LST" | grep -q "TELIX\|ZIP" || h_fail "TLVFILES.LST holds no listing"

# The scan asks whether to compare file contents too; the default N makes ANALYSIS.RPT
# alone. It ends with a pause, so that its last steps can be read before the menu returns.
h_keys D
h_wait "Compare file contents too (Y/N)?"
h_keys Enter
h_wait "press any key to continue"
h_shows "Scanning for duplicate files found in DIR files..." || h_fail "the last step of the scan is not shown"
h_shows "Comparing file contents..." && h_fail "contents compared after N"
h_shows "Main Menu" && h_fail "the menu came back before the closing pause"
h_until 20 test -s "$host/ANALYSIS.RPT" || h_fail "no ANALYSIS.RPT"
h_keys Enter
h_wait "Main Menu"
grep -q "Tolvane Duplicate/Missing File Analysis" "$host/ANALYSIS.RPT" || h_fail "report heading"
[ ! -e "$host/DUPECONT.RPT" ] || h_fail "DUPECONT.RPT after N"
cp "$host/ANALYSIS.RPT" "$E2E_WORK/analysis-alone.rpt"

# Y: the content pass follows, with its progress on the work screen, and its report.
h_keys D
h_wait "Compare file contents too (Y/N)?"
h_keys Y Enter
h_wait "press any key to continue"
h_shows "Comparing file contents..." || h_fail "the content pass is not shown"
h_screen | grep -qE "[0-9]+ of +[0-9]+ files, +[0-9]+ of +[0-9]+ KB" || h_fail "no progress of the pass"
h_keys Enter
h_wait "Main Menu"
grep -q "Tolvane Duplicate File Contents Analysis" "$host/DUPECONT.RPT" || h_fail "DUPECONT.RPT heading"
grep -q "^Files callers cannot see"$'\r'"$" "$host/DUPECONT.RPT" || h_fail "DUPECONT.RPT sections"
cmp -s "$host/ANALYSIS.RPT" "$E2E_WORK/analysis-alone.rpt" || h_fail "ANALYSIS.RPT changed with the pass"

h_keys Escape
h_waitexit 20 >/dev/null
echo "menu operations ok"
