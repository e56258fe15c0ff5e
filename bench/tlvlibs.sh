# Sourced by the bench scripts that link a program of their own against TLVFiler's
# libraries: `tlvlibs FOLDER` sets `tlvarchives` to the static libraries built in FOLDER,
# in link order (a library before those it uses), followed by the system libraries they
# need. `tlvlibtargets` are their build targets.
tlvlibnames=(frame maint describe viewers setup archives listops contentscan hostcfg listing fileio
  kit platform)
tlvlibtargets=("${tlvlibnames[@]/#/tlv_}")
tlvlibs() {
  local lib
  tlvarchives=()
  for lib in "${tlvlibnames[@]}"; do
    [ -f "$1/libtlv_$lib.a" ] && tlvarchives+=("$1/libtlv_$lib.a")
  done
  tlvarchives+=(-larchive -lxxhash -lutil)
}
