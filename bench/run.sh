#!/usr/bin/env bash
# Times TLVFiler's /COLO;SORT, /LIST and /SCAN on a generated large board and, beside
# each, a baseline doing the same bytes of work with standard tools; prints both times,
# their ratio, TLVFiler's peak memory and, when tmux is there, the time of the same run
# drawn in a terminal.
#
#   bench/run.sh [build folder] [work folder]
#
# The build folder defaults to build/ (it is configured and tlvfiler built there when
# needed); the work folder, where the board is generated, to /tmp/tlvbench.
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build}"
work="${2:-/tmp/tlvbench}"
scanconfs=1  # conference 1: the scan's record store holds at most 65,000 records

if [ ! -x /usr/bin/time ]; then
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y time >/dev/null; else sudo apt-get install -y time >/dev/null; fi
fi

[ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] ||
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target tlvfiler -j"$(nproc)" >/dev/null
tlvfiler="$build/tlvfiler"

mkdir -p "$work"
c++ -O2 -std=c++20 -o "$work/mkboard" "$top/bench/mkboard.cpp"
rm -rf "$work/pristine"
"$work/mkboard" "$work/pristine" "$scanconfs"

# A fresh copy of the board for each run that changes it.
freshboard() {
  rm -rf "$work/$1"
  cp -a "$work/pristine" "$work/$1"
  cat "$work/$1"/LST/* >/dev/null  # the same warm cache for both sides
}

now() { date +%s.%N; }

# Runs TLVFiler with one switch on a board; sets tlvtime (seconds) and tlvpeak (KB).
runtlv() {
  local board="$1" switch="$2" stats
  stats="$work/time.txt"
  (cd "$board/TOLVANE" && TLVDRIVE_C="$board" /usr/bin/time -f "%e %M" -o "$stats" \
    "$tlvfiler" "$switch" >"$work/tlvfiler.log")
  read -r tlvtime tlvpeak <"$stats"
}

# The same run in an 80 x 25 tmux terminal (the work screens drawn); sets termtime.
runterm() {
  local board="$1" switch="$2" stats="$work/termtime.txt" socket="tlvbench-$$"
  termtime=""
  command -v tmux >/dev/null || return 0
  rm -f "$stats"
  tmux -L "$socket" new-session -d -x 80 -y 25 \
    "cd '$board/TOLVANE' && TLVDRIVE_C='$board' /usr/bin/time -f %e -o '$stats' '$tlvfiler' '$switch'"
  while [ ! -s "$stats" ]; do sleep 0.1; done
  tmux -L "$socket" kill-server 2>/dev/null || true
  termtime=$(cat "$stats")
}

listings() { find "$1/LST" -type f ! -name '*G' ! -name '*PV' | sort; }

results=()
report() {
  results+=("$(awk -v op="$1" -v t="$2" -v b="$3" -v m="$4" -v term="${5:--}" \
    'BEGIN { printf "%-10s %9.2f %9.2f %7.2f %10d %9s", op, t, b, t / b, m, term }')")
}

# /COLO;SORT: back up, sort and rewrite every listing, and write its colorized copy.
freshboard base
start=$(now)
mkdir -p "$work/base/COPY" "$work/base/SORTED"
while read -r f; do
  LC_ALL=C sort "$f" >"$work/base/SORTED/${f##*/}"
  cp "$f" "$work/base/COPY/"
done < <(listings "$work/base")
base=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')
freshboard tlv
runtlv "$work/tlv" '/COLO;SORT'
freshboard term
runterm "$work/term" '/COLO;SORT'
report "/COLO;SORT" "$tlvtime" "$base" "$tlvpeak" "$termtime"

# /LIST: every listing copied into one file.
start=$(now)
listings "$work/base" | xargs cat >"$work/base/ALL.LST"
base=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')
runtlv "$work/tlv" '/LIST'
runterm "$work/term" '/LIST'
report "/LIST" "$tlvtime" "$base" "$tlvpeak" "$termtime"

# /SCAN: the files of the scanned download directories and the names of their listings.
start=$(now)
scanned=()
for conf in $(seq 1 "$scanconfs"); do scanned+=("$work/base/DL/$(printf 'C%02d' "$conf")"); done
find "${scanned[@]}" -type f -printf '%f\n' | sort | uniq -d >"$work/base/dupes.txt"
for conf in $(seq 1 "$scanconfs"); do
  cat "$work/base/LST/$(printf 'C%02d' "$conf")"D???
done | cut -c1-12 | LC_ALL=C sort >"$work/base/names.txt"
base=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')
runtlv "$work/tlv" '/SCAN'
runterm "$work/term" '/SCAN'
report "/SCAN" "$tlvtime" "$base" "$tlvpeak" "$termtime"

printf '%-10s %9s %9s %7s %10s %9s\n' "run" "TLVFiler" "baseline" "ratio" "peak KB" "in tmux"
printf '%s\n' "${results[@]}"
