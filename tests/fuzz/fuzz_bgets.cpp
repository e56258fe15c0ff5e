// A text file of any bytes read line by line with bgets: the first byte chooses the line
// size (1-64, or 102 and 4097 for the sizes the program uses); every line fits its buffer,
// a whole file ends in -1 with the end-of-file flag set, and no text after a Ctrl-Z is
// ever returned.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fileio/bfile.h"
#include "fuzzsupport.h"
#include "platform/dos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzstart();
    const uint8_t choice = data[0];
    const int linesize = choice == 0xFF ? 4097 : choice == 0xFE ? 102 : 1 + choice % 64;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzzfile("TEXT.TXT", text);
    const size_t ctrlz = text.find('\x1A');
    const std::string before = text.substr(0, ctrlz);

    bfile bf{};
    if (bopen("TEXT.TXT", OPEN_READ, &bf) != 0) std::abort();
    std::vector<char> line(static_cast<size_t>(linesize) + 16, '\x7F');
    std::string seen;
    int result = 0;
    // Each call returns at least one byte's worth of progress, or ends.
    for (size_t calls = 0; calls <= text.size() * 2 + 2; ++calls) {
        result = bgets(line.data(), linesize, &bf);
        if (result != 0) break;
        const size_t n = strnlen(line.data(), line.size());
        if (static_cast<int>(n) >= linesize) std::abort();
        seen.append(line.data(), n);
    }
    if (linesize >= 2 && result != -1) std::abort();
    if (linesize >= 2 && (bf.flags & BF_EOF) == 0) std::abort();
    // Line ends go, the text stays in order: what was seen is a subsequence of the text
    // before the Ctrl-Z.
    size_t next = 0;
    for (char c : seen) {
        next = before.find(c, next);
        if (next == std::string::npos) std::abort();
        ++next;
    }
    bclose(&bf);
    fuzzquiet();
    return 0;
}
