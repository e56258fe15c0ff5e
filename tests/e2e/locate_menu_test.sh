#!/usr/bin/env bash
# "Locate Text in DIR Files" on the demo board: the search runs through every listing
# of every conference, shows the entry it finds and pages with the pause.
set -euo pipefail
source "$E2E_DIR/harness.sh"
h_demoboard

h_start "$board/TOLVANE" "TLVDRIVE_C=$board" -- "$TLVFILER"
h_wait "Locate Text in DIR Files"
h_keys G
h_wait "Enter Search Text"
h_text "telix"
h_keys Enter
h_wait "Scan DIR files for TELIX"
h_wait "TELIX322.ZIP    36512  10-09-90  Telix 3.22 terminal, scripts and Zmodem"
h_wait "press any key to continue (ESC exits)"
h_shows "Conf:  1  Numb:   4  duplicate - not searched" || h_fail "shared listing not reported"
h_keys Space
h_wait "Conf:  4  Numb:   4  Graphics upload"
h_wait "press any key to continue (ESC exits)"
h_keys Escape
h_wait "Main Menu"
h_keys Escape
status=$(h_waitexit 20)
[ "$status" = 0 ] || h_fail "exit status $status"
echo "locate menu ok"
