// TLVFILER.DEF of any bytes: every text field of the record read is cut inside its field,
// and the file afterwards is one of the two layouts the reader accepts.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "fuzzsupport.h"
#include "hostcfg/defaults.h"

namespace {

template <size_t N>
void mustend(const char (&field)[N]) {
    if (std::memchr(field, '\0', N) == nullptr) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzstart();
    fuzzfile("TLVFILER.DEF", data, size);
    std::strcpy(defpath, "TLVFILER.DEF");
    loaddefaults();
    mustend(defrec.offlinedir);
    mustend(defrec.scanconfs);
    mustend(defrec.listconfs);
    mustend(defrec.backupdir);
    mustend(defrec.ramorigdir);
    mustend(defrec.ramnewdir);
    for (const viewerentry& viewer : defrec.viewers) {
        mustend(viewer.ext);
        mustend(viewer.cmd);
    }
    struct stat st {};
    if (stat(fuzzpath("TLVFILER.DEF").c_str(), &st) != 0) std::abort();
    if (st.st_size != static_cast<off_t>(DEFREC_SIZE) && st.st_size != static_cast<off_t>(size))
        std::abort();
    fuzzquiet();
    return 0;
}
