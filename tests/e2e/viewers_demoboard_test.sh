#!/usr/bin/env bash
# Alt-V in the listing editor of the demo board: LIST77B.ZIP of DIR 1 and ARCDOCS.ARC of
# DIR 3 in the built-in viewers' frame, the closing pause, the editor's screen back as it
# was; Esc at the page pause of SQUASHED.ARC ends its listing without the closing pause.
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/edit_board.sh"

# Alt-V on the current line; then the frame's fixed rows and the member rows given as
# "row|text" pairs, exact from column 0.
view() {
    h_screen >"$E2E_WORK/editor.txt"
    h_keys M-v
    h_wait "press any key to continue"
    rowhas 5 "│   Filename       Length     Method    SF    Size Now     Date     Time       │"
    rowhas 6 "│ ------------   ----------  --------  ----  ----------  ---------  -----      │"
}
exact() { [ "$(row "$1")" = "$2" ] || h_fail "row $1 is not: $2"; }
editorback() {
    h_waitgone "press any key to continue"
    diff <(head -24 "$E2E_WORK/editor.txt") <(h_screen | head -24) ||
        h_fail "the editor's screen is not restored after the viewer"
}

e_start
h_keys Enter
h_wait "Enter Number of Main Board DIR to Edit"
e_opendir1
for _ in 1 2 3 4 5; do h_keys Down; done
rowwait 1 "Line     6 of    17"
view
exact 3 "║ C:\\FILES\\UTILS\\LIST77B.ZIP                                                   ║"
exact 7 "│ LIST.COM             9200   Stored     0%        9200  05 Dec 89  07:07      │"
exact 8 "│ LIST.DOC            13572  Deflated   96%         562  05 Dec 89  07:07      │"
exact 11 "│ ------------   ----------            ----  ----------                        │"
exact 12 "│ Total      4        24787             60%        9985                        │"
exact 20 "│ press any key to continue                                                    │"
[ "$(h_format '#{cursor_x},#{cursor_y}')" = "27,20" ] || h_fail "the cursor is not after the pause text"
h_sgrrow 3 | sed -n 3p | grep -qx "91 40" || h_fail "the archive's path is not in UI colour 2"
h_sgrrow 7 | sed -n 3p | grep -qx "92 40" || h_fail "a member line is not in UI colour 10"
h_keys x
editorback

# DIR 3: the ARC archives.
h_keys Escape
rowwait 7 "Enter Number of Main Board DIR to Edit"
e_opendir 3 12
for _ in $(seq 10); do h_keys Down; done
rowwait 1 "Line    11 of    12"
view
exact 3 "║ C:\\FILES\\ARCHIVE\\ARCDOCS.ARC                                                 ║"
exact 7 "│ ARC.DOC            10,212  Crunched   82%       1,794  02 Jun 88  06:02      │"
exact 8 "│ ARCE.COM            2,500    -----     0%       2,500  02 Jun 88  06:02      │"
exact 11 "│ ----------     ----------            ----  ----------                        │"
exact 12 "│          4         15,186             67%       5,057                        │"
h_keys Enter
editorback

# Fifteen members: a full page of 13, the page pause, Esc ends the listing at once.
h_keys Down
rowwait 1 "Line    12 of    12"
view
exact 19 "│ PART13.TXT          5,075  Squashed   78%       1,121  15 Jan 89  12:30      │"
h_keys Escape
editorback

h_keys Escape
rowwait 7 "Enter Number of Main Board DIR to Edit"
h_keys Escape
e_quit
echo "built-in viewers ok"
