#!/usr/bin/env bash
# Times /ADD on a folder of ZIP uploads (5 members each, the FILE_ID.DIZ last) against a
# loop of `unzip -p ARCHIVE FILE_ID.DIZ` over the same files; prints both times, their
# ratio and TLVFiler's time per archive.
#
#   bench/diz.sh [archives] [build folder] [work folder]
#
# 1,000 archives by default (quick); 10000 for the full figure. The build folder defaults
# to build/ (tlvfiler is built there when needed), the work folder to /tmp/tlvdizbench.
# BENCH_RUNS (default 3) sets how many times each side runs; the medians are compared.
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
count="${1:-1000}"
build="$(mkdir -p "${2:-$top/build}" && cd "${2:-$top/build}" && pwd)"
work="${3:-/tmp/tlvdizbench}"
runs="${BENCH_RUNS:-3}"

source "$top/bench/tlvbinary.sh"

# The small batch-test board; its DIR 1 (listing C:\LST\MAIN) is attached to C:\DL\ONE\,
# which gets the archives. The line limit is raised to hold them all.
E2E_WORK="$work" source "$top/tests/e2e/fixtures/batch_board.sh"
rm -rf "$work/pristine"
mkdir -p "$work"
batch_board "$work/pristine"
batch_defaults "$work/pristine/TOLVANE/TLVFILER.DEF" "XX" 'C:\BAK\'
rm -f "$work/pristine"/DL/ONE/*  # the board's own files there are no archives
batch_word 32000 | dd of="$work/pristine/TOLVANE/TLVFILER.DEF" bs=1 seek=3 conv=notrunc 2>/dev/null
python3 - "$work/pristine/DL/ONE" "$count" <<'PY'
import sys, zipfile
folder, count = sys.argv[1], int(sys.argv[2])
for n in range(count):
    with zipfile.ZipFile(f"{folder}/U{n:07d}.ZIP", "w", zipfile.ZIP_DEFLATED) as z:
        for member in ("README.TXT", "PROGRAM.EXE", "PROGRAM.DOC", "ORDER.FRM"):
            z.writestr(member, (f"{member} of upload {n}\r\n" * 40).encode())
        z.writestr("FILE_ID.DIZ", f"UPLOAD {n} - a tool for the board\r\nsecond line of {n}\r\n")
PY

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { print b - a }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

tlvtimes=() basetimes=()
for run in $(seq 1 "$runs"); do
  rm -rf "$work/board"
  cp -a "$work/pristine" "$work/board"
  cat "$work/board"/DL/ONE/* >/dev/null  # the same warm cache for both sides
  start=$(now)
  for f in "$work/board"/DL/ONE/*.ZIP; do unzip -p "$f" FILE_ID.DIZ; done >"$work/unzip.out"
  basetimes+=("$(since "$start")")
  start=$(now)
  (cd "$work/board/TOLVANE" && TLVDRIVE_C="$work/board" "$tlvfiler" /ADD >"$work/tlvfiler.log")
  tlvtimes+=("$(since "$start")")
  added=$(grep -c '^Added    : .* to C:\\LST\\MAIN$' "$work/tlvfiler.log")
  [ "$added" = "$count" ] || { echo "diz bench: /ADD added $added of $count" >&2; exit 1; }
done

t=$(median "${tlvtimes[@]}")
b=$(median "${basetimes[@]}")
echo "medians of $runs runs over $count archives (seconds)"
awk -v t="$t" -v b="$b" -v n="$count" 'BEGIN {
  printf "%-22s %9s %9s %7s %14s\n", "run", "TLVFiler", "unzip -p", "ratio", "us per archive"
  printf "%-22s %9.3f %9.3f %7.3f %14.1f\n", "/ADD (sort included)", t, b, t / b, t / n * 1e6
}'
