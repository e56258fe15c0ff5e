#!/usr/bin/env bash
# Times the scan's content pass beside `jdupes -r` on one generated tree: /SCAN, then
# /SCAN;SAME (the difference is the pass), then jdupes over the same download
# directories, the page cache warm for all of them; prints the median times, the pass's
# time against jdupes', the peak memory of each and the bytes TLVFiler read per file.
#
#   bench/contents.sh [files] [megabytes] [build folder] [work folder]
#
# By default a small tree of 3,000 files and 200 MB; the full run is
# `bench/contents.sh 30000 2048`. The tree is generated once per size into the work
# folder (default /tmp/tlvcontents) and kept for the next run. BENCH_RUNS (default 3)
# sets how many times each side runs; TLVFILER names a binary to time instead of
# building one.
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
files="${1:-3000}"
megabytes="${2:-200}"
build="$(mkdir -p "${3:-$top/build}" && cd "${3:-$top/build}" && pwd)"
work="${4:-/tmp/tlvcontents}"
runs="${BENCH_RUNS:-3}"

install() {
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y "$1" >/dev/null; else sudo apt-get install -y "$1" >/dev/null; fi
}
command -v jdupes >/dev/null || install jdupes
[ -x /usr/bin/time ] || install time

source "$top/bench/tlvbinary.sh"

board="$work/board-$files-$megabytes"
if [ ! -e "$board/.complete" ]; then
  mkdir -p "$work"
  c++ -O2 -std=c++20 -o "$work/mkcontents" "$top/bench/mkcontents.cpp"
  rm -rf "$board"
  "$work/mkcontents" "$board" "$files" "$megabytes"
  touch "$board/.complete"
fi

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { print b - a }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One timed run of a command in the host directory; appends its time to the array named
# by $1 and sets peak (KB).
timed() {
  local into="$1" start t
  shift
  start=$(now)
  (cd "$board/TOLVANE" && TLVDRIVE_C="$board" /usr/bin/time -f "%M" -o "$work/peak.txt" "$@" \
    >"$work/out.txt" 2>&1)
  t=$(since "$start")
  eval "$into+=($t)"
  read -r peak <"$work/peak.txt"
}

# Warm the cache: every byte of the tree read once.
find "$board" -type f -exec cat {} + >/dev/null

scan=() same=() dupes=()
scanpeak=0 samepeak=0 dupespeak=0
for _ in $(seq 1 "$runs"); do
  timed scan "$tlvfiler" /SCAN
  [ "$peak" -gt "$scanpeak" ] && scanpeak=$peak
  timed same "$tlvfiler" '/SCAN;SAME'
  [ "$peak" -gt "$samepeak" ] && samepeak=$peak
  summary=$(grep '^Groups of equal files' "$work/out.txt")
  timed dupes jdupes -r "$board/DL"
  [ "$peak" -gt "$dupespeak" ] && dupespeak=$peak
  jdupesfiles=$(grep -c . "$work/out.txt" || true)
done

t_scan=$(median "${scan[@]}")
t_same=$(median "${same[@]}")
t_dupes=$(median "${dupes[@]}")
bytesread=$(sed -n 's/.*bytes read: \([0-9]*\).*/\1/p' <<<"$summary")
awk -v files="$files" -v mb="$megabytes" -v runs="$runs" -v scan="$t_scan" -v same="$t_same" \
  -v dupes="$t_dupes" -v sp="$scanpeak" -v mp="$samepeak" -v jp="$dupespeak" \
  -v bytes="$bytesread" 'BEGIN {
    pass = same - scan
    printf "tree: %d files, %d MB; medians of %d runs, warm cache\n\n", files, mb, runs
    printf "%-22s %9s %10s\n", "run", "seconds", "peak KB"
    printf "%-22s %9.3f %10d\n", "tlvfiler /SCAN", scan, sp
    printf "%-22s %9.3f %10d\n", "tlvfiler /SCAN;SAME", same, mp
    printf "%-22s %9.3f\n", "the pass (difference)", pass
    printf "%-22s %9.3f %10d\n", "jdupes -r", dupes, jp
    printf "\npass / jdupes: %.2f   /SCAN;SAME / jdupes: %.2f\n", pass / dupes, same / dupes
    printf "TLVFiler read %d bytes: %.0f per file\n", bytes, bytes / files
  }'
echo "TLVFiler: $summary"
echo "jdupes:   $jdupesfiles files in groups of duplicates"
