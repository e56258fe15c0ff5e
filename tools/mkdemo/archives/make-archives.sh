#!/usr/bin/env bash
# Remakes the demo board's archives with the real archivers (Info-ZIP zip, arc). The
# results are kept in this folder and built into mkdemo, so that every board is the same.
# A ZIP replaces a file the listings already name: its comment pads it to the listed size.
# Needs zip, arc and xxd; run it only to change the archives, then rebuild mkdemo.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export TZ=UTC0
cd "$work"

# Text of n lines about a subject, so that members compress like real documents.
text() {
  local subject=$1 lines=$2 i
  for ((i = 1; i <= lines; i++)); do
    printf '%s, section %d: see the notes above and the examples below.\r\n' "$subject" "$i"
  done
}
# Bytes that do not compress, from a fixed seed.
noise() {
  local i
  for ((i = 0; i <= $1 / 32; i++)); do printf '%s%d' "$2" "$i" | sha256sum | xxd -r -p; done |
    head -c "$1"
}
dated() { touch -d "$1" "${@:2}"; }

# n bytes of comment: the note, then lines of blanks (zip breaks longer lines itself).
comment() {
  local n=$1 note=$2
  { printf '%s\n' "$note"; yes "$(printf '%63s' '')" || true; } | head -c "$n" || true
}
# Pads a ZIP with its comment to exactly the size its listing names; zip adjusts line
# ends in comments, so the length is corrected until the archive has that size.
padzip() {
  local zip=$1 size=$2 note=$3 n have try
  n=$((size - $(stat -c %s "$zip")))
  for try in 1 2 3 4 5 6; do
    comment "$n" "$note" | zip -q -z "$zip"
    have=$(stat -c %s "$zip")
    [ "$have" -eq "$size" ] && return 0
    n=$((n + size - have))
  done
  echo "$zip did not reach $size bytes" >&2
  exit 1
}

mkdir list && cd list
noise 9200 list >LIST.COM
text "LIST 7.7b manual" 180 >LIST.DOC
text "What is new in 7.7b" 25 >WHATSNEW.TXT
printf 'Unpack into a folder on your PATH and type LIST followed by a file name.\r\n' >READ.ME
dated "1989-12-05 07:07" LIST.COM LIST.DOC WHATSNEW.TXT READ.ME
zip -q -X ../LIST77B.ZIP LIST.COM LIST.DOC WHATSNEW.TXT READ.ME
cd .. && padzip LIST77B.ZIP 52731 "LIST 7.7b - text file viewer. Tolvane demo board."

mkdir sd && cd sd
mkdir -p COLORS
noise 6100 sd >SD.EXE
text "SD sorted directory" 60 >SD.DOC
text "SD colour set" 8 >COLORS/DEFAULT.CLR
text "SD colour set for monochrome screens" 8 >COLORS/MONO.CLR
dated "1991-03-11 21:40" SD.EXE SD.DOC COLORS/DEFAULT.CLR COLORS/MONO.CLR COLORS
zip -q -X -r ../SD310.ZIP SD.EXE SD.DOC COLORS
cd .. && padzip SD310.ZIP 18420 "SD 3.10"

# Streamed through a pipe: data descriptors after every member.
mkdir dsz && cd dsz
noise 4100 dsz >DSZ.COM
text "DSZ external protocol" 40 >DSZ.DOC
dated "1992-09-20 09:20" DSZ.COM DSZ.DOC
zip -q -X - DSZ.COM DSZ.DOC | cat >../DSZ0920.ZIP
cd .. && padzip DSZ0920.ZIP 12800 "DSZ 09-20-92"

# More members than one screen holds.
mkdir snip && cd snip
for name in BITCNT BSEARCH CRC32 DATES DIRPORT DOSCALLS ENVIRON FILELEN FMTMONEY GETOPT \
            HEXDUMP ISRTEST LJUST MEMREV NUMCNVRT PERMUTE QSORT RMALLWS SOUNDEX STRUPR; do
  text "SNIPPETS $name.C" $((5 + ${#name} * 3)) >"$name.C"
done
dated "1997-07-15 19:57" *.C
zip -q -X ../SNIP9707.ZIP *.C
cd .. && padzip SNIP9707.ZIP 30115 "SNIPPETS collection, July 1997"

mkdir arc && cd arc
text "ARC archive utility manual" 120 >ARC.DOC
text "ARC history of changes" 30 >HISTORY.TXT
noise 2500 arc >ARCE.COM
printf 'ARC archives on this board unpack with ARC or ARCE.\r\n' >README
dated "1988-06-02 06:02" ARC.DOC HISTORY.TXT ARCE.COM README
arc aw ../ARCDOCS.ARC ARC.DOC HISTORY.TXT ARCE.COM README >/dev/null
for i in $(seq -w 1 15); do text "Squashed sample part $i" $((10 + 10#$i * 4)) >"PART$i.TXT"; done
dated "1989-01-15 12:30" PART*.TXT
arc awq ../SQUASHED.ARC PART*.TXT >/dev/null
cd ..

cp LIST77B.ZIP SD310.ZIP DSZ0920.ZIP SNIP9707.ZIP ARCDOCS.ARC SQUASHED.ARC "$here/"
