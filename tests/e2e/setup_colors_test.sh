#!/usr/bin/env bash
# The colour chooser from the main menu: a new file-name colour picked on the sample and
# saved is the one the next /COLO paints the names with.
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/fixtures/batch_board.sh"
source "$E2E_DIR/fixtures/batch_run.sh"

dir=$(fresh colors)
def="$dir/TOLVANE/TLVFILER.DEF"
batch_defaults "$def" "XX" ""

start "$dir"
h_wait "Main Menu"
h_keys J
h_wait "press any key to continue"
h_text x
h_waitgone "INSTRUCTIONS"
# From the start cell (39, 15) to column 9 of row 8: a file name of the sample.
h_keys Up Up Up Up Up Up Up
for _ in $(seq 30); do h_keys Left; done
# The palette opens on the file-name colour 11; Right is 12 (light red).
h_keys Enter Right Enter Escape
h_wait "Exit TLVFiler Defaults Screen"
h_keys Enter
h_wait "Main Menu"
h_keys Escape
[ "$(exitstatus)" = 0 ] || fail "the menu run failed"
[ "$(od -An -tu2 -j123 -N2 "$def" | tr -d ' ')" = 12 ] || fail "file-name colour not saved"
[ "$(od -An -tu2 -j125 -N16 "$def" | tr -s ' ')" = ' 6 3 2 14 12 2 15 15' ] ||
    fail "the other colours changed"

(cd "$dir/TOLVANE" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" /COLO </dev/null >out.txt 2>&1) ||
    fail "/COLO failed"
grep -qF $'31mZULU.ZIP' "$dir/LST/MAING" || fail "names not in the new colour: $(cat -v "$dir/LST/MAING")"
grep -qF $'36mZULU.ZIP' "$dir/LST/MAING" && fail "names still in the old colour"
echo "setup colors ok"
