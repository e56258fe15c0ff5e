#!/usr/bin/env bash
# The menus on the demo board: the main menu, Edit DIR Files, the Conferences Menu with
# the board's conference names, a help page, and Esc out of every level to the shell.
set -euo pipefail
source "$E2E_DIR/harness.sh"
h_demoboard
cp "$BUILD_DIR/ZADOR.HLP" "$board/TOLVANE/ZADOR.HLP"

# The exit status goes to a file: tmux does not always record it for the pane.
status="$E2E_WORK/status"
rm -f "$status"
h_start "$board/TOLVANE" "TLVDRIVE_C=$board" "STATUS=$status" -- \
    bash -c '"$@"; echo $? >"$STATUS"' _ "$TLVFILER"
h_wait "Main Menu"
h_shows "Use w/ Tolvane 14.1" || h_fail "no version text"
h_shows "TLVFiler - A Utility for Tolvane Directories" || h_fail "no title line"
items=("A  Edit DIR Files" "B  Sort / Colorize all DIR Files" "C  Create Files List"
       "D  Scan for Duplicate/Missing Files" "E  Locate File Spec on Disk"
       "F  Locate File Spec in DIR Files" "G  Locate Text in DIR Files"
       "H  Edit TLVFiler Defaults Page 1" "I  Edit TLVFiler Defaults Page 2"
       "J  Choose DIR File Colorizer Colors")
for item in "${items[@]}"; do h_shows "$item" || h_fail "missing item: $item"; done

h_keys F1
h_wait "01 of 01"
h_shows "Editing one DIR file" || h_fail "not the page of Edit DIR Files"
h_notshows "Not in this version" || h_fail "the help page calls a built item missing"
h_keys Escape
h_waitgone "01 of 01"

h_keys A
h_wait "Main Board Directories"
h_shows "Undo last change" || h_fail "Edit DIR Files items"
h_keys B
h_wait "Conferences Menu"
for name in " 1) Programming" " 2) Ham Radio" " 3) Games" " 4) Graphics"; do
    h_shows "$name" || h_fail "missing conference: $name"
done
h_shows " 5) " || h_fail "conference 5 item"
h_keys Escape
h_wait "Main Board Directories"
h_keys Escape
h_wait "Main Menu"
h_keys Escape

h_waitexit 20 >/dev/null
[ "$(cat "$status")" = 0 ] || h_fail "exit status $(cat "$status")"
[ "$(h_alternate)" = 0 ] || h_fail "the alternate screen is still on"
echo "menu demo board ok"
