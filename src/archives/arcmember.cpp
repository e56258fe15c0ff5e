/*
 * Walks the archive's headers in order and unpacks a member only if its name comes earlier in
 * `names` than the one already held.
 */
#include "archives/arcmember.h"

#include "archives/arcread.h"
#include "archives/member.h"

int arcreadmember(const char* path, const std::vector<std::string>& names, size_t limit,
                  std::string& out) {
    arcreader reader;
    if (!reader.open(path)) return -1;
    int best = -1;
    arcmember member{};
    while (best != 0 && reader.next(member) == arcstep::member) {
        const int index = wantedname(member.name, names);
        if (index < 0 || (best >= 0 && index >= best)) continue;
        std::string data;
        // Read into a local so a failure leaves `out` untouched.
        if (!reader.data(member, limit, data)) return -1;
        best = index;
        out.swap(data);
    }
    return best;
}
