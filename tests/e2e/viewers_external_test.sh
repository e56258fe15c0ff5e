#!/usr/bin/env bash
# Alt-V on a file whose extension has an external viewer in TLVFILER.DEF: the viewer
# writes on the normal screen, cleared, in cooked mode; the closing line comes under its
# output there and waits for a key (a function key's whole sequence is taken); then the
# editor's screen is back exactly as it was, in raw mode.
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/edit_board.sh"

printf 'line one\nline two\n' >"$board/FILES/UPLOAD/PKZ204G.EXE"
# The third viewer entry (35 bytes from offset 337): extension EXE, command "cat -n".
python3 - "$board/TOLVANE/TLVFILER.DEF" <<'PY'
import sys
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
entry = 267 + 35 * 2
data[entry:entry + 35] = b'EXE\0' + b'cat -n'.ljust(31, b'\0')
open(path, 'wb').write(data)
PY

e_start
h_keys Enter
h_wait "Enter Number of Main Board DIR to Edit"
e_opendir 5 7
for _ in 1 2 3 4; do h_keys Down; done
rowwait 1 "Line     5 of     7"
h_screen >"$E2E_WORK/editor.txt"

h_keys M-v
h_wait "View completed.  Press any key to continue..."
[ "$(h_alternate)" = 0 ] || h_fail "the viewer's output is not on the normal screen"
diff <(printf '     1\tline one\n     2\tline two\n\nView completed.  Press any key to continue...\n' |
    expand) <(h_screen | sed -n 1,4p) || h_fail "the viewer's output and the closing line"
[ "$(h_screen | sed -n '5,$p' | tr -d '\n')" = "" ] || h_fail "the normal screen was not cleared"
[ "$(h_format '#{cursor_x},#{cursor_y}')" = "45,3" ] || h_fail "the cursor is not after the closing line"

h_keys F5
h_waitgone "View completed."
[ "$(h_alternate)" = 1 ] || h_fail "the program's screen is not back"
diff <(head -24 "$E2E_WORK/editor.txt") <(h_screen | head -24) ||
    h_fail "the editor's screen is not restored after the viewer"
grep -qw -- "-icanon" <<<"$(stty -a -F "$(h_tty)")" || h_fail "raw mode is not back"
h_keys Down
rowwait 1 "Line     6 of     7"

h_keys Escape
rowwait 7 "Enter Number of Main Board DIR to Edit"
h_keys Escape
e_quit
echo "external viewer ok"
