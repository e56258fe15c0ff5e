#!/usr/bin/env bash
# `cmake --install` puts the program, its help file and its manual page in place, and the
# installed program, run by name from a board's host directory, finds the help file on
# PATH: with no drive mapped (C: is /) and with the install directory mapped as a drive.
set -euo pipefail
source "$E2E_DIR/harness.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Short names all the way down: the program sees only directories with DOS names.
top=$(mktemp -d /tmp/tlvXXXXX)
trap 'rm -rf "$top"' EXIT
prefix="$top/PREFIX"
cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null
for f in bin/tlvfiler bin/ZADOR.HLP share/man/man1/tlvfiler.1; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
cmp -s "$prefix/bin/ZADOR.HLP" "$BUILD_DIR/ZADOR.HLP" || fail "the installed help file differs"
PATH="$prefix/bin:$PATH" tlvfiler --help | grep -qF "tlvfiler(1)" || fail "--help does not name the manual"
if command -v man >/dev/null; then
    man -l "$prefix/share/man/man1/tlvfiler.1" 2>/dev/null | grep -q "EXIT STATUS" ||
        fail "the manual page does not format"
fi

board="$top/BOARD"
"$BUILD_DIR/tools/mkdemo/mkdemo" "$board" >/dev/null
[ ! -e "$board/TOLVANE/ZADOR.HLP" ] || fail "the demo board brings its own help file"

# helppage VAR=value...: the menu from the host directory with this environment; F1
# must show the page of the first item. With C: as /, the board's own paths (C:\TOLVANE)
# lead nowhere: the question for CNAMES is left with Esc.
helppage() {
    h_start "$board/TOLVANE" "PATH=$prefix/bin:/usr/bin:/bin" "$@" -- tlvfiler
    [ "$#" -gt 0 ] || { h_wait "Unable to open the Conference Data File"; h_keys Escape; }
    h_wait "Main Menu"
    h_keys F1
    h_wait "01 of 01"
    h_shows "Editing one DIR file" || h_fail "not the help page of Edit DIR Files"
    h_stop
}
for var in $(env | sed -n 's/^\(TLVDRIVE_[A-Z]\)=.*/\1/p'); do unset "$var"; done
helppage
helppage "TLVDRIVE_C=$board" "TLVDRIVE_Z=$prefix/bin"
echo "install and help ok"
