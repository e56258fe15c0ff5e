#!/usr/bin/env bash
# /COLO;SORT over N listings in one folder against its one-process lower bound, in rounds:
# each round runs TLVFiler, the older build when BEFORE is set, and the lower bound, one
# after the other (each round starting with the next side), each on a fresh copy of the
# board. A machine whose load drifts moves the sides of one round together, which medians
# of runs taken side after side do not.
#
#   bench/rounds.sh [build folder] [work folder]
#   BEFORE=/path/to/older/build LISTINGS=8000 ROUNDS=5 bench/rounds.sh
#
# Prints per round the CPU seconds (user + system) of each side and TLVFiler's ratio to the
# bound, then the median of each column, and the medians of the user and system seconds. The work folder (default /tmp/tlvrounds) needs
# about 300 MB for 8,000 listings (the default).
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(mkdir -p "${1:-$top/build}" && cd "${1:-$top/build}" && pwd)"
work="${2:-/tmp/tlvrounds}"
before="${BEFORE:-}"
listings="${LISTINGS:-8000}"
rounds="${ROUNDS:-5}"
source "$top/bench/tlvbuild.sh"

rm -rf "$work"
mkdir -p "$work"
tlvbuild "$build" tlvfiler
sides=("$build/tlvfiler")
if [ -n "$before" ]; then
  before="$(cd "$before" && pwd)"
  tlvbuild "$before" tlvfiler
  sides+=("$before/tlvfiler")
fi
c++ -O2 -std=c++20 -o "$work/mkboard" "$top/bench/mkboard.cpp"
c++ -O2 -std=c++20 -o "$work/lowerbound" "$top/bench/lowerbound.cpp"
"$work/mkboard" "$work/board" listings "$listings" >/dev/null
find "$work/board" -type d -exec touch -d '-1 hour' {} +

# The user and system CPU seconds of a command run on a fresh copy of the board, from its
# folder `within`.
oncopy() {  # within, command...
  local within="$1" TIMEFORMAT='%3U %3S'
  shift
  rm -rf "$work/run"
  cp -a "$work/board" "$work/run"
  cat "$work/run"/LST/* >/dev/null  # the same warm cache for every side
  { time (cd "$work/run/$within" && TLVDRIVE_C="$work/run" "$@" >"$work/run.log"); } 2>&1
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
sum() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# One run of a side (after, before or bound) on a fresh copy: its user and system seconds.
runside() {
  case "$1" in
    after) oncopy TOLVANE "${sides[0]}" '/COLO;SORT' ;;
    before) oncopy TOLVANE "${sides[1]}" '/COLO;SORT' ;;
    bound) oncopy . "$work/lowerbound" "$work/run/LST" "$work/run/BACKUP" ;;
  esac
}

order=(after)
[ -n "$before" ] && order+=(before)
order+=(bound)
# A first, untimed run of each side: the first run after the board was made took several
# times as long as the next ones.
for side in "${order[@]}"; do runside "$side" >/dev/null; done

declare -A total user system
ratios=() oldratios=()
echo "/COLO;SORT over $listings listings, CPU seconds (user + system)"
printf '%6s' round
for side in "${order[@]}"; do printf ' %9s' "$side"; done
printf ' %6s' ratio
[ -n "$before" ] && printf ' %13s' before/bound
echo
for round in $(seq 1 "$rounds"); do
  declare -A now
  # The sides take turns in going first: the one that follows another's run meets a file
  # system in another state (the inodes just freed, the pages being written back).
  for i in "${!order[@]}"; do
    side=${order[$(((i + round - 1) % ${#order[@]}))]}
    read -r u s < <(runside "$side")
    now[$side]=$(sum "$u" "$s")
    total[$side]+=" ${now[$side]}"
    user[$side]+=" $u"
    system[$side]+=" $s"
  done
  ratios+=("$(ratio "${now[after]}" "${now[bound]}")")
  printf '%6d' "$round"
  for side in "${order[@]}"; do printf ' %9s' "${now[$side]}"; done
  printf ' %6s' "${ratios[-1]}"
  if [ -n "$before" ]; then
    oldratios+=("$(ratio "${now[before]}" "${now[bound]}")")
    printf ' %13s' "${oldratios[-1]}"
  fi
  echo
done
for what in total user system; do
  printf '%6s' "$([ $what = total ] && echo median || echo "$what")"
  declare -n column=$what
  # shellcheck disable=SC2086  # the lists are blank-separated figures
  for side in "${order[@]}"; do printf ' %9s' "$(median ${column[$side]})"; done
  if [ $what = total ]; then
    printf ' %6s' "$(median "${ratios[@]}")"
    [ -n "$before" ] && printf ' %13s' "$(median "${oldratios[@]}")"
  fi
  echo
done
