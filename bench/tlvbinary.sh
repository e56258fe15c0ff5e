# Sourced by the bench scripts: sets tlvfiler to $TLVFILER, or builds tlvfiler in the
# build folder $build (configured for Release when it has no build files yet) from the
# tree $top.
tlvfiler="${TLVFILER:-}"
if [ -z "$tlvfiler" ]; then
  [ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] ||
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target tlvfiler -j"$(nproc)" >/dev/null
  tlvfiler="$build/tlvfiler"
fi
