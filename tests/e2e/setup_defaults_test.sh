#!/usr/bin/env bash
# The two defaults pages from the main menu on the demo board: a setting changed on each
# page and saved with Y changes exactly its bytes of TLVFILER.DEF; A keeps the file as it
# was while the new value stays in use.
set -euo pipefail
source "$E2E_DIR/harness.sh"
h_demoboard
def="$board/TOLVANE/TLVFILER.DEF"
expected="$E2E_WORK/expected.def"
cp "$def" "$expected"

# patch OFFSET PRINTF-FORMAT: the bytes at OFFSET of the expected file.
patch() { printf "$2" | dd of="$expected" bs=1 seek="$1" conv=notrunc status=none; }
same() { cmp "$def" "$expected" || h_fail "TLVFILER.DEF: $1"; }

h_start "$board/TOLVANE" "TLVDRIVE_C=$board" -- "$TLVFILER"
h_wait "Main Menu"

# Page 1: "Include files found on DISK ..." (byte 5) to Y.
h_keys H
h_wait "Maximum number of lines allowed in DIR file editor"
h_keys Down
h_text Y
h_keys Escape
h_wait "Exit TLVFiler Defaults Screen"
h_keys Enter
h_wait "Main Menu"
patch 5 '\001'
same "page 1"

# Page 2: the scan limit (bytes 141-142) to 1234 and the off-line directory (bytes 10-40),
# typed without its backslash.
h_keys I
h_wait "Include for Missing/Dupe Scan"
h_keys Down Down
h_text 1234
h_keys Enter C-End
h_text 'c:\offl'
h_keys Escape
h_wait "Exit TLVFiler Defaults Screen"
h_keys Enter
h_wait "Main Menu"
patch 141 '\322\004'
patch 10 'C:\\OFFL\\'
head -c 23 /dev/zero | dd of="$expected" bs=1 seek=18 conv=notrunc status=none
same "page 2"

# A: the file stays, the page shows the new line limit, and leaving asks again.
h_keys H
h_wait "Maximum number of lines allowed in DIR file editor"
h_text 500
h_keys Escape
h_wait "Exit TLVFiler Defaults Screen"
h_text A
h_keys Enter
h_wait "Main Menu"
same "after A"
h_keys H
h_wait "Maximum number of lines allowed in DIR file editor :   500"
h_keys Escape
h_wait "Exit TLVFiler Defaults Screen"
h_text A
h_keys Enter
h_wait "Main Menu"
same "after the second A"

h_keys Escape
h_waitexit 20 >/dev/null
echo "setup defaults ok"
