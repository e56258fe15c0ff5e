// A listing file of any bytes as the web files list writes it: every "<" of the block is
// one of the writer's own tags, every "&" one of its references, and no ">" stands alone,
// so that nothing of the listing became markup.
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzzsupport.h"
#include "listops/weblisting.h"
#include "listops/webout.h"
#include "platform/dos.h"

namespace {

constexpr const char* TAGS[] = {
    "<span class=e>", "<span class=n>", "<span class=z>", "<span class=d>", "<span class=x>",
    "<span class=o>", "<span class=h>", "<span class=t>", "<span class=s>", "</span>"};
constexpr const char* REFERENCES[] = {"&lt;", "&gt;", "&amp;", "&quot;", "&#39;"};

size_t matchat(const std::string& html, size_t at, const char* const* list, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (html.compare(at, std::strlen(list[i]), list[i]) == 0) return std::strlen(list[i]);
    return 0;
}

void check(const std::string& html) {
    for (size_t at = 0; at < html.size();) {
        size_t n = 1;
        if (html[at] == '<') {
            n = matchat(html, at, TAGS, sizeof TAGS / sizeof TAGS[0]);
        } else if (html[at] == '&') {
            n = matchat(html, at, REFERENCES, sizeof REFERENCES / sizeof REFERENCES[0]);
        } else if (html[at] == '>' || html[at] == '"' || html[at] == '\'') {
            n = 0;
        }
        if (n == 0) std::abort();
        at += n;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzstart();
    fuzzfile("LISTING", data, size);
    std::string html;
    webout out([&](const char* bytes, size_t n) {
        html.append(bytes, n);
        return true;
    });
    weblisting lines(out);
    const int in = dosopen("C:\\LISTING", OPEN_READ | SHARE_DENYNONE);
    if (in >= 0) {
        readweblisting(in, lines);
        dosclose(in);
    }
    lines.finish();
    out.flush();
    check(html);
    fuzzquiet();
    return 0;
}
