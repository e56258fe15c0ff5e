// tolvane.dat and CNAMES of any bytes. The input is lines 2 on of tolvane.dat, a 1Dh byte,
// then CNAMES after its first name; the version line and the main board's name are
// always right, since a wrong one ends the program on purpose. An odd first byte keeps
// the input's own CNAMES path (line 31), which then rarely opens. Line ends the reader
// sees differently can still bring another line 31: one that names tolvane.dat itself is
// left out, as that file's first line ends the program on purpose too.
#include <filesystem>
#include <string>

#include "fileio/bfile.h"
#include "fuzzsupport.h"
#include "hostcfg/datafile.h"
#include "hostcfg/dirlst.h"
#include "hostcfg/readline.h"
#include "platform/dos.h"

namespace {

constexpr int CNAMES_LINE = 31;

// The data file lines with line 31 naming the CNAMES file written beside it.
std::string withcnamespath(const std::string& lines) {
    std::string out;
    size_t at = 0;
    for (int line = 2; at <= lines.size(); ++line) {
        size_t end = lines.find('\n', at);
        if (end == std::string::npos) end = lines.size();
        out += line == CNAMES_LINE ? std::string("CNAMES\r") : lines.substr(at, end - at);
        if (end < lines.size()) out += '\n';
        at = end + 1;
    }
    return out;
}

// Line 31 as the reader gets it names tolvane.dat.
bool cnamesisdatafile() {
    bfile bf{};
    if (bopen("tolvane.dat", OPEN_READ, &bf) != 0) return false;
    char line[sizeof hostdata.texts24to50[0]] = {};
    for (int n = 1; n <= CNAMES_LINE && readwholeline(line, sizeof line, &bf) == 0; ++n) {
    }
    bclose(&bf);
    std::string named;
    std::error_code ignored;
    return dostolinux(line, named) == 0 &&
           std::filesystem::equivalent(named, fuzzpath("tolvane.dat"), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzstart();
    const fuzzsplit parts = splitat(data, size, 0x1D);
    const bool ownpath = size > 0 && (data[0] & 1) != 0;
    fuzzfile("tolvane.dat", "*** Tolvane Version 14.0 data file ***\r\n" +
                                (ownpath ? parts.head : withcnamespath(parts.head)));
    fuzzfile("CNAMES", "Main Board\r\n" + parts.tail);
    if (cnamesisdatafile()) return 0;
    readdatafile("14.", 1);
    filldircounts();
    datafree();
    fuzzquiet();
    return 0;
}
