#!/usr/bin/env bash
# While the terminal is smaller than 80 x 25 only the notice shows: keys typed then must
# not act on the hidden screen (here: "Sort / Colorize", Y, Enter would sort and back up
# every listing). Once the terminal is large enough the menu takes keys again.
set -euo pipefail
source "$E2E_DIR/harness.sh"
h_demoboard

h_start "$host" "TLVDRIVE_C=$board" -- "$TLVFILER"
h_wait "Main Menu"
before=$(cd "$board" && find . -type f ! -name .tlvfiler.lock -print0 | sort -z | xargs -0 sha256sum)

h_resize 79 24
h_wait "Please make this terminal at least 80 x 25"
h_text "b"
h_text "y"
h_keys Enter
sleep 1
h_resize 80 25
h_wait "Main Menu"
sleep 1
h_shows "Main Menu" || h_fail "the menu did not come back"
if h_shows "Sort DIR files before colorizing"; then h_fail "a key typed behind the notice reached the menu"; fi
[ ! -e "$host/changed.lst" ] || h_fail "keys typed behind the notice started the sort"
after=$(cd "$board" && find . -type f ! -name .tlvfiler.lock -print0 | sort -z | xargs -0 sha256sum)
[ "$before" = "$after" ] || h_fail "files changed while the notice showed"

# The screen is visible again: keys act as before.
h_keys B
h_wait "Sort DIR files before colorizing (ESC to abort)"
h_keys Escape
h_waitgone "Sort DIR files before colorizing"
h_keys Escape
h_waitexit 20 >/dev/null
echo "small screen ok"
