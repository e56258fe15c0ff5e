#!/usr/bin/env bash
# The demo board generator writes the host's files in their exact layouts, the same
# board every time, and never overwrites an existing board.
set -euo pipefail
mkdemo="$BUILD_DIR/tools/mkdemo/mkdemo"
rm -rf "$E2E_WORK"
mkdir -p "$E2E_WORK"
board="$E2E_WORK/board"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$mkdemo" "$board" >/dev/null

[ "$(head -c 38 "$board/TOLVANE/tolvane.dat")" = "*** Tolvane Version 14.0 data file ***" ] \
  || fail "tolvane.dat version line"
[ "$(tr -cd '\n' <"$board/TOLVANE/tolvane.dat" | wc -c)" -eq 150 ] || fail "tolvane.dat lines"
[ "$(tr -cd '\n' <"$board/TOLVANE/CNAMES" | wc -c)" -eq $((5 * 33)) ] || fail "CNAMES blocks"
if grep -q $'[^\r]$' "$board/TOLVANE/CNAMES" "$board/TOLVANE/DIRS/UTILS"; then
  fail "a text line does not end in CR LF"
fi
[ "$(stat -c %s "$board/TOLVANE/TLVFILER.DEF")" -eq 477 ] || fail "TLVFILER.DEF size"
for dirlst in "$board"/TOLVANE/DIR.LST "$board"/TOLVANE/*/DIR.LST; do
  size=$(stat -c %s "$dirlst")
  [ $((size % 96)) -eq 0 ] && [ "$size" -ge $((3 * 96)) ] && [ "$size" -le $((6 * 96)) ] \
    || fail "$dirlst holds $size bytes"
done

# Every entry of the utilities listing that lies on disk has the listed size there.
while IFS= read -r line; do
  name=$(printf '%s' "${line:0:12}" | sed 's/ *$//')
  size=$(printf '%s' "${line:12:9}" | tr -d ' ')
  file=$(find "$board/FILES/UTILS" -maxdepth 1 -iname "$name" | head -1)
  [ -z "$file" ] || [ "$(stat -c %s "$file")" -eq "$size" ] || fail "size of $name"
done < <(tr -d '\r' <"$board/TOLVANE/DIRS/UTILS" | grep -E '^.{23}[0-9]{2}-[0-9]{2}-[0-9]{2}')

"$mkdemo" "$E2E_WORK/again" >/dev/null
diff -r "$board" "$E2E_WORK/again" >/dev/null || fail "two runs differ"

if "$mkdemo" "$board" 2>/dev/null; then fail "an existing board was overwritten"; fi

# A file where the board's folder should be: a message and exit status 1, not a crash.
: >"$E2E_WORK/plainfile"
status=0
message=$("$mkdemo" "$E2E_WORK/plainfile" 2>&1 >/dev/null) || status=$?
[ "$status" -eq 1 ] || fail "a board over a file ended with status $status"
case "$message" in "mkdemo: cannot create "*) ;; *) fail "no message for a board over a file" ;; esac
echo "demo board ok"
