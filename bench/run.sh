#!/usr/bin/env bash
# Times TLVFiler's /COLO;SORT, /LIST and /SCAN on a generated large board and, beside
# each, a baseline doing the same bytes of work with standard tools; prints the median
# CPU seconds (user + system, children included) of both, their ratio, TLVFiler's peak
# memory and, when tmux is there, the wall time of the same run drawn in a terminal.
# /COLO;SORT has a second baseline: `cp -r` of the listings three times (the backup, the
# listing and its colorized copy) and one `LC_ALL=C sort` of all their lines. /LIST has
# one too ("page"): the files list by `cat` and, since /LIST also writes TLVFILES.HTM, the
# listings once more through `iconv` from CP437 and `sed` escaping the markup characters.
#
#   bench/run.sh [build folder] [work folder]
#
# The build folder defaults to build/ (it is configured and tlvfiler built there when
# needed); the work folder, where the board is generated, to /tmp/tlvbench. BENCH_RUNS
# (default 3) sets how many times each side runs; TLVFILER names a binary to time instead
# of building one (an older build, to compare). The two sides of a run follow each
# other directly, so that both meet the same load on a shared machine.
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(mkdir -p "${1:-$top/build}" && cd "${1:-$top/build}" && pwd)"
work="${2:-/tmp/tlvbench}"
runs="${BENCH_RUNS:-3}"
scanconfs=1  # conference 1: the scan's record store holds at most 65,000 records

if [ ! -x /usr/bin/time ]; then
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y time >/dev/null; else sudo apt-get install -y time >/dev/null; fi
fi

source "$top/bench/tlvbinary.sh"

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

# CPU seconds (user + system) that a command and its children take, to the millisecond: a
# shared machine moves them far less than wall time.
cpuof() {
  local TIMEFORMAT='%3U %3S' spent
  spent=$({ time "$@" >/dev/null; } 2>&1)
  awk -v t="$spent" 'BEGIN { split(t, p, " "); printf "%.3f", p[1] + p[2] }'
}

tlvrun() {
  (cd "$1/TOLVANE" && TLVDRIVE_C="$1" /usr/bin/time -f "%M" -o "$work/time.txt" \
    "$tlvfiler" "$2" >"$work/tlvfiler.log")
}

# Runs TLVFiler with one switch on a board; sets tlvtime (seconds) and tlvpeak (KB).
runtlv() {
  tlvtime=$(cpuof tlvrun "$1" "$2")
  read -r tlvpeak <"$work/time.txt"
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

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

results=()
report() {  # run, TLVFiler times, baseline times, peak KB, time in tmux
  local t b
  t=$(median $2)
  b=$(median $3)
  results+=("$(awk -v op="$1" -v t="$t" -v b="$b" -v m="$4" -v term="${5:--}" \
    'BEGIN { printf "%-10s %9.3f %9.3f %7.2f %10d %9s", op, t, b, t / b, m, term }')")
}

# /COLO;SORT: back up, sort and rewrite every listing, and write its colorized copy.
basecolo() {
  local f
  mkdir -p "$work/base/COPY" "$work/base/SORTED"
  while read -r f; do
    LC_ALL=C sort "$f" >"$work/base/SORTED/${f##*/}"
    cp "$f" "$work/base/COPY/"
  done < <(listings "$work/base")
}

# The same bytes in bulk: the listings copied three times and all their lines sorted once.
basecopy() {
  local n
  for n in 1 2 3; do cp -r "$work/base/LST" "$work/base/COPY$n"; done
  listings "$work/base" | xargs cat | LC_ALL=C sort >"$work/base/SORTED.ALL"
}

# /LIST: every listing copied into one file. The listings are those TLVFiler's /LIST reads
# next, as its /COLO;SORT left them: files just rewritten read slower than the pristine
# copies, so both sides read the same files in the same state.
baselist() {
  listings "$work/tlv" | xargs cat >"$work/base/ALL.LST"
}

# /LIST writes the web page too: the same listings once more, translated from CP437 to
# UTF-8 and with the characters that are markup escaped (without the page's colour spans).
basepage() {
  baselist
  listings "$work/tlv" | xargs cat | iconv -f CP437 -t UTF-8 |
    sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' >"$work/base/ALL.HTM"
}

# /SCAN: every file of the scanned download directories stated (name, size, date), the
# names on disk and in the listings sorted, the duplicates on disk, and the names on one
# side only.
basescan() {
  local conf scanned=() lists=()
  for conf in $(seq 1 "$scanconfs"); do
    scanned+=("$work/base/DL/$(printf 'C%02d' "$conf")")
    lists+=("$work/tlv/LST/$(printf 'C%02d' "$conf")"D???)  # as for /LIST
  done
  find "${scanned[@]}" -type f -printf '%f %s %T@\n' | LC_ALL=C sort >"$work/base/disk.txt"
  cut -d' ' -f1 "$work/base/disk.txt" | uniq -d >"$work/base/dupes.txt"
  cat "${lists[@]}" | cut -c1-12 | LC_ALL=C sort >"$work/base/names.txt"
  cut -d' ' -f1 "$work/base/disk.txt" | LC_ALL=C comm -3 - "$work/base/names.txt" \
    >"$work/base/missing.txt"
}

colot=() colob=() copyb=() listt=() listb=() pageb=() scant=() scanb=()
colopeak=0 listpeak=0 scanpeak=0
for run in $(seq 1 "$runs"); do
  freshboard base
  freshboard tlv
  colob+=("$(cpuof basecolo)")
  copyb+=("$(cpuof basecopy)")
  runtlv "$work/tlv" '/COLO;SORT'
  colot+=("$tlvtime")
  colopeak=$((tlvpeak > colopeak ? tlvpeak : colopeak))
  # The listings just rewritten are written back to disk meanwhile, so the side that
  # reads them second meets less of it: the sides take turns in going first.
  if ((run % 2)); then basetime=$(cpuof baselist) pagetime=$(cpuof basepage); fi
  runtlv "$work/tlv" '/LIST'
  if ((run % 2 == 0)); then basetime=$(cpuof baselist) pagetime=$(cpuof basepage); fi
  listb+=("$basetime")
  pageb+=("$pagetime")
  listt+=("$tlvtime")
  listpeak=$((tlvpeak > listpeak ? tlvpeak : listpeak))
  if ((run % 2)); then basetime=$(cpuof basescan); fi
  runtlv "$work/tlv" '/SCAN'
  if ((run % 2 == 0)); then basetime=$(cpuof basescan); fi
  scanb+=("$basetime")
  scant+=("$tlvtime")
  scanpeak=$((tlvpeak > scanpeak ? tlvpeak : scanpeak))
done

freshboard term
runterm "$work/term" '/COLO;SORT'
report "/COLO;SORT" "${colot[*]}" "${colob[*]}" "$colopeak" "$termtime"
report "  bulk" "${colot[*]}" "${copyb[*]}" "$colopeak" "$termtime"
runterm "$work/term" '/LIST'
report "/LIST" "${listt[*]}" "${listb[*]}" "$listpeak" "$termtime"
report "  page" "${listt[*]}" "${pageb[*]}" "$listpeak" "$termtime"
runterm "$work/term" '/SCAN'
report "/SCAN" "${scant[*]}" "${scanb[*]}" "$scanpeak" "$termtime"

echo "medians of $runs runs (CPU seconds; in tmux: wall seconds)"
printf '%-10s %9s %9s %7s %10s %9s\n' "run" "TLVFiler" "baseline" "ratio" "peak KB" "in tmux"
printf '%s\n' "${results[@]}"
