#!/usr/bin/env bash
# How the cost of TLVFiler's work grows with its size: /COLO;SORT and /COLO over listings in
# one folder, the apply step moving marked files, the existence check of a 32,000-line
# listing, and /SCAN over many download paths, each on boards made larger step by step.
# Costs are CPU seconds (user + system, children included), which a shared machine moves
# far less than wall time. Beside each figure: the one-process lower bound of /COLO;SORT
# (bench/lowerbound.cpp) and `xargs mv` of the files the apply step moves; and, with BEFORE
# set, the same runs of an older build, whose outputs must be byte for byte the same.
#
#   bench/growth.sh [build folder] [work folder]
#   BEFORE=/path/to/older/build bench/growth.sh
#
# The build folder (default build/) gets tlvfiler and its libraries built; BEFORE names a
# build folder of an older tree, built the same way. SIZES sets the listing counts
# (default "500 1000 2000 4000 8000"), PATHS the download path counts of /SCAN (default
# "1000 2000 4000 8000"), MOVES the counts of files moved (default "250 500 1000 2000"),
# RUNS how many times each figure is taken (default 1; the median is shown).
# The work folder (default /tmp/tlvgrowth) needs about 1 GB at the default sizes.
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(mkdir -p "${1:-$top/build}" && cd "${1:-$top/build}" && pwd)"
work="${2:-/tmp/tlvgrowth}"
before="${BEFORE:-}"
sizes="${SIZES:-500 1000 2000 4000 8000}"
pathcounts="${PATHS:-1000 2000 4000 8000}"
moves="${MOVES:-250 500 1000 2000}"
runs="${RUNS:-1}"
source "$top/bench/tlvbuild.sh"

rm -rf "$work"
mkdir -p "$work"

# tlvfiler and passbench of one build folder, as $work/<side>/tlvfiler and .../passbench.
prepare() {
  local side="$1" folder="$2" tree
  tlvbuild "$folder" tlvfiler  # and with it every library it links
  tree="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$folder/CMakeCache.txt")"
  mkdir -p "$work/$side"
  cp "$folder/tlvfiler" "$work/$side/tlvfiler"
  tlvlibs "$folder"
  c++ -O2 -std=c++20 -I"$tree/src" -o "$work/$side/passbench" "$top/bench/passbench.cpp" \
    "${tlvarchives[@]}"
  sides+=("$side")
}
sides=()
prepare after "$build"
if [ -n "$before" ]; then prepare before "$(cd "$before" && pwd)"; fi
c++ -O2 -std=c++20 -o "$work/mkboard" "$top/bench/mkboard.cpp"
c++ -O2 -std=c++20 -o "$work/lowerbound" "$top/bench/lowerbound.cpp"

# CPU seconds of a command run in a folder with drive C: at the board, its children
# included, to the millisecond; output to a log.
cpu() {
  local board="$1" dir="$2" TIMEFORMAT='%3U %3S' spent
  shift 2
  spent=$({ time (cd "$dir" && TLVDRIVE_C="$board" "$@" >"$work/run.log"); } 2>&1)
  awk -v t="$spent" 'BEGIN { split(t, p, " "); printf "%.3f", p[1] + p[2] }'
}

# A new board, its folders dated an hour back as those of a board in use are (a folder
# changed in the last seconds is not trusted by its time, and is searched name by name).
mkboard() {
  "$work/mkboard" "$work/$1" "${@:2}" >/dev/null
  find "$work/$1" -type d -exec touch -d '-1 hour' {} +
}

# A fresh copy of a pristine board for one side.
copyof() {
  rm -rf "${work:?}/$2"
  cp -a "$work/$1" "$work/$2"
  cat "$work/$2"/LST/* >/dev/null  # the same warm cache for every side
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The median CPU seconds of RUNS runs of a command, each on a fresh copy `copy` of the
# board `pristine`, in its folder `within` (a passbench prints its own figure).
timed() {  # pristine copy within command...
  local pristine="$1" copy="$2" within="$3" times=()
  shift 3
  for _ in $(seq 1 "$runs"); do
    copyof "$pristine" "$copy"
    if [[ "$1" == */passbench ]]; then
      times+=("$(cd "$work/$copy/$within" && TLVDRIVE_C="$work/$copy" "$@" | cut -d' ' -f1)")
    else
      times+=("$(cpu "$work/$copy" "$work/$copy/$within" "$@")")
    fi
  done
  median "${times[@]}"
}

# The outputs of every side must be the same as those of the first (the lock file holds
# each run's process id).
same() {
  local side
  for side in "${sides[@]:1}"; do
    diff -r --exclude=.tlvfiler.lock "$work/$1-${sides[0]}" "$work/$1-$side" >/dev/null ||
      { echo "growth: $1: the outputs of ${sides[0]} and $side differ" >&2; exit 1; }
  done
}

rows=()
row() { rows+=("$(printf '%-34s %8s %s' "$1" "$2" "$3")"); }

# One line per row: its figures, then the factor per doubling of the work between each
# pair of sizes (the size ratio's power that gives the time ratio, taken to base 2).
doubling() {  # sizes (space-separated), times (space-separated)
  awk -v s="$1" -v t="$2" 'BEGIN {
    n = split(s, size, " "); split(t, time, " "); out = ""
    for (i = 2; i <= n; i++) {
      f = (time[i - 1] > 0 && time[i] > 0) ? exp(log(time[i] / time[i - 1]) / (log(size[i] / size[i - 1]) / log(2))) : 0
      out = out sprintf(" x%.2f", f)
    }
    print out }'
}

report=()
series() {  # title, sizes, then one "side: times" per side
  local title="$1" sizes="$2" line
  shift 2
  report+=("$title (sizes: $sizes)")
  for line in "$@"; do
    report+=("  ${line%%:*}:${line#*:}   per doubling:$(doubling "$sizes" "${line#*: }")")
  done
}

# /COLO;SORT and /COLO over N listings in one folder, and the lower bound beside them.
declare -A sorted colored
lower=""
for n in $sizes; do
  mkboard colo listings "$n"
  for side in "${sides[@]}"; do
    sorted[$side]+=" $(timed colo "sort-$side" TOLVANE "$work/$side/tlvfiler" '/COLO;SORT')"
    colored[$side]+=" $(timed colo "first-$side" TOLVANE "$work/$side/tlvfiler" '/COLO')"
  done
  same sort
  same first
  lower+=" $(timed colo bound . "$work/lowerbound" "$work/bound/LST" "$work/bound/BACKUP")"
  rm -rf "$work/colo" "$work"/sort-* "$work"/first-* "$work/bound"
done
args=()
for side in "${sides[@]}"; do args+=("$side:${sorted[$side]}"); done
series "/COLO;SORT, listings of 100 entries in one folder" "$sizes" "${args[@]}" "lower bound:$lower"
args=()
for side in "${sides[@]}"; do args+=("$side:${colored[$side]}"); done
series "/COLO, first run" "$sizes" "${args[@]}"

# The apply step moving M files into an empty folder, then 1,000 into one of 10,000 files.
declare -A applied
for m in $moves "1000 10000"; do
  read -r count held <<<"$m"
  held="${held:-0}"
  mkboard apply apply "$count" "$held"
  for side in "${sides[@]}"; do
    applied[$side]+=" $(timed apply "apply-$side" TOLVANE "$work/$side/passbench" apply "$count")"
  done
  same apply
  xargsmv="$(timed apply mv DL/C00/D001 sh -c 'ls | xargs mv -t ../D002/')"
  rm -rf "$work/apply" "$work"/apply-* "$work/mv"
done
args=()
for side in "${sides[@]}"; do args+=("$side:${applied[$side]% *}"); done
series "apply step moving files" "$moves" "${args[@]}"
for side in "${sides[@]}"; do
  row "apply: 1,000 into 10,000 files" "${applied[$side]##* }" "$side"
done
row "apply: xargs mv, 1,000 into 10,000" "$xargsmv" "baseline"

# The existence check of a 32,000-line listing, download paths of 1,000 and 10,000 files.
for files in 1000 10000; do
  mkboard verify verify "$files"
  for mode in A Y N; do
    first=""
    for side in "${sides[@]}"; do
      times=()
      for _ in $(seq 1 "$runs"); do
        read -r spent digest < <(cd "$work/verify/TOLVANE" &&
          TLVDRIVE_C="$work/verify" "$work/$side/passbench" verify "$mode")
        times+=("$spent")
      done
      [ -z "$first" ] || [ "$digest" = "$first" ] ||
        { echo "growth: existence check $mode: the records of $side differ" >&2; exit 1; }
      first="$digest"
      row "existence check $mode, $files files" "$(median "${times[@]}")" "$side"
    done
  done
  rm -rf "$work/verify"
done

# /SCAN over N download paths.
declare -A scanned
for n in $pathcounts; do
  mkboard paths paths "$n"
  for side in "${sides[@]}"; do
    scanned[$side]+=" $(timed paths "scan-$side" TOLVANE "$work/$side/tlvfiler" '/SCAN')"
  done
  same scan
  rm -rf "$work/paths" "$work"/scan-*
done
args=()
for side in "${sides[@]}"; do args+=("$side:${scanned[$side]}"); done
series "/SCAN over download paths" "$pathcounts" "${args[@]}"

echo "CPU seconds (user + system), medians of $runs; outputs of all sides byte for byte the same"
printf '%s\n' "${report[@]}"
printf '%s\n' "${rows[@]}"
