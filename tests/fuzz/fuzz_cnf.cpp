// ZADOR.CNF of any bytes: read into the 108-byte block; the file afterwards holds either
// the bytes it had or a whole new block.
#include <sys/stat.h>

#include <cstdlib>

#include "frame/cnffile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzstart();
    fuzzfile("ZADOR.CNF", data, size);
    readcnf(cnfblock, "ZADOR.CNF");
    struct stat st {};
    if (stat(fuzzpath("ZADOR.CNF").c_str(), &st) != 0) std::abort();
    if (st.st_size != static_cast<off_t>(CNF_SIZE) && st.st_size != static_cast<off_t>(size))
        std::abort();
    fuzzquiet();
    return 0;
}
