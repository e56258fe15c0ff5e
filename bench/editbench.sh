#!/usr/bin/env bash
# Builds bench/editbench.cpp against the project's libraries and runs it: bytes sent to a
# pseudo-terminal per editor key on a 32,000-line listing, and the load-to-first-page time,
# with the record store in memory and spilling (small TLVMEM).
#
#   bench/editbench.sh [build folder] [work folder] [small TLVMEM in KB]
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build-bench}"
work="${2:-/tmp/tlveditbench}"
small="${3:-512}"

source "$top/bench/tlvbuild.sh"
tlvbuild "$build" tlv_maint
tlvlibs "$build"
rm -rf "$work"
mkdir -p "$work"
c++ -O2 -std=c++20 -I"$top/src" -o "$work/editbench" "$top/bench/editbench.cpp" "${tlvarchives[@]}"
"$work/editbench" "$work" "$small"
