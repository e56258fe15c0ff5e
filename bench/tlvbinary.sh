# Sourced by the bench scripts: sets tlvfiler to $TLVFILER, or builds tlvfiler in the
# build folder $build from the tree $top.
source "$top/bench/tlvbuild.sh"
tlvfiler="${TLVFILER:-}"
if [ -z "$tlvfiler" ]; then
  tlvbuild "$build" tlvfiler
  tlvfiler="$build/tlvfiler"
fi
