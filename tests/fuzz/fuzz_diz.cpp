// Any bytes as an upload: the description reader on them as a file (a ZIP, 7-Zip, LHA or
// RAR archive for libarchive, an ARC archive for the ARC reader), and the text cleaner on
// them as a DIZ text, whose lines must always fit the description column.
#include <cstdlib>

#include "describe/describe.h"
#include "describe/diztext.h"
#include "fuzzsupport.h"

namespace {

void checklines(const std::vector<std::string>& lines) {
    if (lines.size() > DIZLINES_MAX) std::abort();
    for (const std::string& line : lines) {
        if (line.size() > DIZLINE_WIDTH || (!line.empty() && line.back() == ' ')) std::abort();
        for (const char c : line)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    }
    if (!lines.empty() && (lines.front().empty() || lines.back().empty())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzstart();
    fuzzfile("UPLOAD.ZIP", data, size);
    checklines(describefile("C:\\UPLOAD.ZIP"));
    checklines(dizlines(std::string(reinterpret_cast<const char*>(data), size)));
    fuzzquiet();
    return 0;
}
