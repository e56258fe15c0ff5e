#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets into tests/fuzz/corpus/ from the demo board,
# the batch test board and a few hand-made samples. Needs a normal build in build/ (the
# demo generator, the help file and the program). Run again when a reader's format grows;
# inputs that fuzzing found (other names in the same folders) stay.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
build="$(cd "${1:-$root/build}" && pwd)"
out="$here/corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/tools/mkdemo/mkdemo" "$work/demo" >/dev/null
demo="$work/demo/TOLVANE"
E2E_WORK="$work" source "$root/tests/e2e/fixtures/batch_board.sh"
batch_board "$work/batch"
batch_defaults "$work/batch/TOLVANE/TLVFILER.DEF" "XX" 'C:\BAK\'
(cd "$work/batch/TOLVANE" && TLVDRIVE_C="$work/batch" PATH=/NONE "$build/tlvfiler" '/COLO;SORT' \
    </dev/null >/dev/null 2>&1)
batch="$work/batch"

for t in listing packdate datafile dirlst defaults cnf colors help bgets ansi keys zip arc worklist diz; do
    mkdir -p "$out/$t"
done
cp "$demo/DIRS/UTILS" "$out/listing/demo_utils"
cp "$demo/GAMES/ADVENT" "$out/listing/demo_advent"
cp "$batch/LST/MAIN" "$out/listing/batch_main"
cp "$batch/LST/NOEND" "$out/listing/batch_noend"
printf '%-150s\r\nSHORT.ZIP        10  01-02-03  %-120s\r\n | %-90s\r\n' head desc more \
    >"$out/listing/long_lines"
mkdir -p "$out/weblisting"
cp "$out/listing"/{demo_utils,batch_noend,long_lines} "$out/weblisting/"
printf '\xc9\xcd\xbb <script>&"\x27\r\rA.ZIP  1  01-01-91  \x1b[1m<b>\x7f\r\n | x\n\x1a' \
    >"$out/weblisting/markup"

for d in 05-01-91 OFF-LINE 'DELETED ' 12-31-79 02-29-00 ARCHIVE 1-2-3; do
    printf '%s' "$d" >"$out/packdate/$(printf '%s' "$d" | tr -c 'A-Za-z0-9' _)"
done

datafile_seed() { tail -n +2 "$1/tolvane.dat"; printf '\x1d'; tail -n +2 "$1/CNAMES"; }
datafile_seed "$demo" >"$out/datafile/demo"
datafile_seed "$batch/TOLVANE" >"$out/datafile/batch"

cp "$demo/DIR.LST" "$out/dirlst/demo_main"
cp "$demo/GAMES/DIR.LST" "$out/dirlst/demo_games"
cp "$batch/TOLVANE/DIR0.LST" "$out/dirlst/batch"
head -c 150 "$demo/DIR.LST" >"$out/dirlst/fragment"

cp "$demo/TLVFILER.DEF" "$out/defaults/demo"
cp "$batch/TOLVANE/TLVFILER.DEF" "$out/defaults/batch"
head -c 267 "$demo/TLVFILER.DEF" >"$out/defaults/older"

cp "$batch/TOLVANE/ZADOR.CNF" "$out/cnf/current"
{ printf 'lpt1'; head -c 81 /dev/zero; } >"$out/cnf/older"
cp "$batch/TOLVANE/ZADOR.CLR" "$out/colors/default"

# Keys: 3 of them (PgDn, F1, Esc), help number 119, then the help file after its signature.
{ printf '\x03\x03\x08\x00\x77\x00'; tail -c +6 "$build/ZADOR.HLP"; } >"$out/help/general"

{ printf '\x01'; cat "$batch/LST/MAIN"; } >"$out/bgets/size1"
{ printf '\xfe'; cat "$demo/DIRS/UTILS"; } >"$out/bgets/size102"
printf '\x0aAAA\r\r\nBBB\nCCC\r\n\x1aafter' >"$out/bgets/line_ends"

head -c 3000 "$batch/LST/MAING" >"$out/ansi/colorized"
printf '\e[2J\e[s\e[10;70Hwrap me past the edge\e[u\e[1;33;44mX\e[K\e[0m\b\a\r\n' >"$out/ansi/moves"

cp "$batch/TOLVANE/changed.lst" "$out/worklist/sorted"
printf 'C:\\L1 1\n- a comment\n=- C:\\A.ZIP to C:\\D\\A.ZIP\n=+ C:\\B.ZIP to C:\\D\\B.ZIP\nC:\\L2 *nb* 0\n' \
    >"$out/worklist/applied"
printf '%s\n' 'C:\L1 *bk 19 0123456789ABCDEF* 1' '== C:\A.ZIP to C:\D\A.ZIP 5 5D9F 0000' \
    '=d C:\D\A.ZIP 5 1F99 0000 1A21' '=n C:\L2 4 1A21 0000' '=+ C:\L1 to C:\D\A.ZIP' \
    >"$out/worklist/stamped"

archives="$root/tools/mkdemo/archives"
cp "$archives/DSZ0920.ZIP" "$out/zip/dsz0920"
head -c 4096 "$archives/SD310.ZIP" >"$out/zip/truncated"
cp "$archives/ARCDOCS.ARC" "$out/arc/arcdocs"
cp "$archives/SQUASHED.ARC" "$out/arc/squashed"

# Uploads with a FILE_ID.DIZ, made by the archivers the description reader takes.
(
    cd "$work" && mkdir diz && cd diz
    printf '\e[1;33mTOOL\e[0m v1\r\n\tline two\r\n\xc9\xcd\xbb art\r\n\x1a' >FILE_ID.DIZ
    printf 'one line\r\n' >DESC.SDI
    zip -q -X DIZ.ZIP DESC.SDI FILE_ID.DIZ
    7zz a -bd -bso0 DIZ.7Z FILE_ID.DIZ
    lha a DIZ.LZH FILE_ID.DIZ >/dev/null
    arc a DIZ.ARC FILE_ID.DIZ >/dev/null
)
for archive in DIZ.ZIP DIZ.7Z DIZ.LZH DIZ.ARC; do cp "$work/diz/$archive" "$out/diz/$(echo "$archive" | tr 'A-Z.' 'a-z_')"; done
cp "$work/diz/FILE_ID.DIZ" "$out/diz/text"

printf '\x01\e[A\e[1;5D\eOP\e[21~\xc3\xa9\ex\x00\e\x00\e[5;5~' >"$out/keys/xterm"
printf '\x00\e[[A\e[11~\e[7^\eOa\x8fx\r\n\t\x7f' >"$out/keys/console_rxvt"
echo "seeds written to $out"
