// DIR.LST of any bytes: counted, read record by record, and written back; what is read
// again from the rewritten file is what was written (records without a path are left out).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzzsupport.h"
#include "hostcfg/dirlst.h"

namespace {

// Fields compare without their trailing blanks: the file pads every field with them.
bool samefield(const char* a, const char* b) {
    size_t la = std::strlen(a), lb = std::strlen(b);
    while (la > 0 && a[la - 1] == ' ') --la;
    while (lb > 0 && b[lb - 1] == ' ') --lb;
    return la == lb && std::memcmp(a, b, la) == 0;
}

bool samerecord(const dirrec& a, const dirrec& b) {
    return samefield(a.path, b.path) && samefield(a.subdir, b.subdir) &&
           samefield(a.descr, b.descr) && a.sort == b.sort;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzstart();
    fuzzfile("DIR.LST", data, size);
    const int16_t count = countdirlst("DIR.LST");
    if (count < 0 || static_cast<size_t>(count) != size / DIRLST_RECSIZE) std::abort();
    // One more than the whole records: the trailing fragment, or a record past the end.
    std::vector<dirrec> records(static_cast<size_t>(count) + 1);
    readdirlst(records.data(), count + 1, "DIR.LST");
    for (const dirrec& rec : records) {
        if (std::memchr(rec.path, '\0', sizeof rec.path) == nullptr) std::abort();
        if (std::memchr(rec.subdir, '\0', sizeof rec.subdir) == nullptr) std::abort();
        if (std::memchr(rec.descr, '\0', sizeof rec.descr) == nullptr) std::abort();
    }
    if (writedirlst(records.data(), count + 1, "DIR.LST") != 0) return 0;
    std::vector<dirrec> kept;
    for (const dirrec& rec : records)
        if (static_cast<uint8_t>(rec.path[0]) > ' ') kept.push_back(rec);
    std::vector<dirrec> again(kept.size());
    readdirlst(again.data(), static_cast<int>(again.size()), "DIR.LST");
    for (size_t i = 0; i < kept.size(); ++i)
        if (!samerecord(kept[i], again[i])) std::abort();
    fuzzquiet();
    return 0;
}
