#!/usr/bin/env bash
# The listing-wide operations run from the main menu with their questions: Esc at the
# sort question does nothing, "Create Files List" writes TLVFILES.LST after its Y, and
# "Scan for Duplicate/Missing Files" writes ANALYSIS.RPT.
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

# The scan ends with a pause, so that its last steps can be read before the menu returns.
h_keys D
h_wait "press any key to continue"
h_shows "Scanning for duplicate files found in DIR files..." || h_fail "the last step of the scan is not shown"
h_shows "Main Menu" && h_fail "the menu came back before the closing pause"
h_until 20 test -s "$host/ANALYSIS.RPT" || h_fail "no ANALYSIS.RPT"
h_keys Enter
h_wait "Main Menu"
grep -q "Tolvane Duplicate/Missing File Analysis" "$host/ANALYSIS.RPT" || h_fail "report heading"

h_keys Escape
h_waitexit 20 >/dev/null
echo "menu operations ok"
