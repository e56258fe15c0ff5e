#!/usr/bin/env bash
# The DIR.LST editor from the listing editor (F2) on the demo board: it asks for the
# conference (a number past the last one is refused), opens on the description page, and
# a description typed in mixed case reaches that conference's DIR.LST as typed. Back in
# the listing editor its own keys work again.
set -euo pipefail
source "$E2E_DIR/harness.sh"
h_demoboard
dirlst="$host/PROG/DIR.LST"
expected="$E2E_WORK/expected.lst"
cp "$dirlst" "$expected"
cp "$host/DIR.LST" "$E2E_WORK/main.lst"

h_start "$host" "TLVDRIVE_C=$board" -- "$TLVFILER"
h_wait "Main Menu"
h_keys A
h_wait "Main Board Directories"
h_keys Enter
h_wait "Enter Number of Main Board DIR to Edit"
h_text 1
h_keys Enter
h_wait "Include files found on DISK"
h_keys Enter
h_wait "Verify file existence"
h_keys Enter
h_wait "Edit DIR File"

h_keys F2
h_wait "Conference area to view ? 0"
# The demo board has conferences 0 to 4: 9 is asked again, 1 opens Programming.
h_text 9
h_keys Enter
h_text 1
h_keys Enter
h_wait "View/Edit DIR.LST File"
h_shows "                                 Programming" || h_fail "not conference 1"
h_shows "Description of Directory Contents" || h_fail "not on the description page"
h_shows "Turbo Pascal units and sources" || h_fail "the records of PROG\\DIR.LST"
# Record 2's description; its first key clears the old text.
h_keys Down Tab
h_text 'Units: mixed Case ok'
h_keys Enter Escape
h_wait "Exit DIR.LST Editor"
h_keys Enter
h_waitgone "View/Edit DIR.LST File"
h_wait "Edit DIR File"

printf '%-35s' 'Units: mixed Case ok' | dd of="$expected" bs=1 seek=156 conv=notrunc status=none
cmp "$dirlst" "$expected" || h_fail "PROG\\DIR.LST: $(fold -w96 "$dirlst" | cat -v)"
cmp "$host/DIR.LST" "$E2E_WORK/main.lst" || h_fail "the main board's DIR.LST changed"

# The listing editor goes on where it was: the next line is one key away.
h_shows "Line     1 of    17" || h_fail "the listing editor's line"
h_keys Down
h_wait "Line     2 of    17"
h_keys Escape
h_waitgone "Edit DIR File"
h_keys Escape
h_wait "Main Board Directories"
h_keys Escape
h_wait "Main Menu"
h_keys Escape
h_waitexit 20 >/dev/null
echo "setup DIR.LST editor from the listing editor ok"
