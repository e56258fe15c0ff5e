#!/usr/bin/env bash
# The help compiler refuses sources the help viewer could not show in full, and lays out
# a good one as the viewer reads it: signature, index slots, title, page record.
set -euo pipefail
helpc="$BUILD_DIR/tools/helpc/helpc"
rm -rf "$E2E_WORK"
mkdir -p "$E2E_WORK"
cd "$E2E_WORK"
fail() { echo "FAIL: $*" >&2; exit 1; }

long=$(printf '%066d' 0)
eleven=$(printf 'line\n%.0s' {1..11})
refused() {  # name, expected message, source
    printf '%s\n' "$3" >"$1.txt"
    if "$helpc" "$1.txt" "$1.hlp" 2>"$1.err"; then fail "$1 was accepted"; fi
    grep -qF -- "$2" "$1.err" || fail "$1: $(cat "$1.err")"
    [ ! -e "$1.hlp" ] || fail "$1 left an output file"
}
refused longline "line 3: line longer than 65 characters" $'@topic 5 T\n= H\n'"$long"
refused longtitle "title longer than 40 characters" "@topic 5 $(printf '%041d' 0)"
refused elevenlines "topic 5: a page has more than 10 lines" $'@topic 5 T\n'"$eleven"
refused twice "help number 5 is already used" $'@topic 5 A\n@topic 5 B'
refused overlap "help number 6 is already used" $'@topic 5 A\n@page\n@topic 6 B'
refused number "a topic needs a help number from 2 to 9999" '@topic 1 Signature slot'
refused stray "line 1: text outside a topic" 'text before any topic'

printf '%s\n' '# two topics' '@topic 3 Three' '= Heading' 'body one' 'body two' '' \
    '@topic 5 Five' '= First' '@page' '= Second' 'last' >good.txt
"$helpc" good.txt good.hlp || fail "a good source was refused"
byte() { od -An -tu1 -j "$1" -N 1 good.hlp | tr -d ' '; }
word() { od -An -tu2 -j "$1" -N 2 good.hlp | tr -d ' '; }
long32() { od -An -tu4 -j "$1" -N 4 good.hlp | tr -d ' '; }
[ "$(od -An -tx1 -N 5 good.hlp | tr -d ' ')" = "ac08290c00" ] || fail "signature"
slot() { echo $((($1 - 1) * 6)); }
title=$(word "$(slot 3)")
page=$(long32 $(($(slot 3) + 2)))
[ "$(dd if=good.hlp bs=1 skip="$title" count=5 2>/dev/null)" = "Three" ] || fail "title of 3"
[ "$(byte "$page")$(byte $((page + 1)))$(byte $((page + 2)))$(byte $((page + 3)))" = \
    "78112" ] || fail "page header of 3"  # N, page 1 of 1, two body lines
[ "$(dd if=good.hlp bs=1 skip=$((page + 4)) count=26 2>/dev/null | tr '\0' '|')" = \
    "Heading|body one|body two|" ] || fail "page text of 3"
first=$(long32 $(($(slot 5) + 2)))
second=$(long32 $(($(slot 6) + 2)))
[ "$(byte "$first")" = 70 ] && [ "$(byte "$second")" = 66 ] || fail "page types F and B"
[ "$(byte $((second + 1)))$(byte $((second + 2)))" = 22 ] || fail "page 2 of 2"
[ "$(word "$(slot 5)")" = "$(word "$(slot 6)")" ] || fail "pages of one topic share its title"
# Number 4 has no topic: it shows the compiler's "No help" page.
nohelp=$(word "$(slot 4)")
[ "$(dd if=good.hlp bs=1 skip="$nohelp" count=7 2>/dev/null)" = "No help" ] || fail "slot 4"
echo "help compiler ok"
