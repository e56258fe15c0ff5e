# Sourced by the bench scripts, with $top the tree. `tlvbuild FOLDER TARGET...` builds the
# targets in FOLDER, configured for Release first when it has no build files yet.
# `tlvlibs FOLDER` sets `tlvarchives` to TLVFiler's static libraries built there, in link
# order (a library before those it uses), followed by the system libraries they need, for
# a bench program of its own.
tlvlibnames=(frame maint describe viewers setup archives listops contentscan hostcfg listing fileio
  kit platform)

tlvbuild() {
  local folder="$1"
  shift
  [ -f "$folder/build.ninja" ] || [ -f "$folder/Makefile" ] ||
    cmake -S "$top" -B "$folder" -DCMAKE_BUILD_TYPE=Release -DTLV_TESTS=OFF >/dev/null
  cmake --build "$folder" --target "$@" -j"$(nproc)" >/dev/null
}

tlvlibs() {
  local lib
  tlvarchives=()
  for lib in "${tlvlibnames[@]}"; do
    [ -f "$1/libtlv_$lib.a" ] && tlvarchives+=("$1/libtlv_$lib.a")
  done
  tlvarchives+=(-larchive -lxxhash -lutil)
}
