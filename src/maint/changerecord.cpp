/*
 * Takes one work list record apart from left to right, cutting each field off `rest` and failing
 * at the first that does not fit.
 */
#include "maint/changerecord.h"

#include <cstdio>

bool parsechange(const std::string& line, changerecord& out) {
    if (line.size() < 4 || line[0] != '=' || line[2] != ' ') return false;
    out.kind = line[1];
    const size_t blank = line.find(' ', 3);
    if (blank == 3) return false;
    out.source = line.substr(3, blank == std::string::npos ? std::string::npos : blank - 3);
    std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (out.kind == '=' || out.kind == '+') {
        if (!rest.starts_with("to ")) return false;
        rest.erase(0, 3);
        const size_t end = rest.find(' ');
        out.dest = rest.substr(0, end);
        rest = end == std::string::npos ? "" : rest.substr(end + 1);
        if (out.dest.empty()) return false;
        // A record of an older run has no stamp.
        out.stamped = !rest.empty();
        // `dest` is already set here, so a caller that ignores the result, as the delete step
        // does, still learns where the file was put.
        return !out.stamped || (parsestamp(rest, out.stamp, &rest) && rest.empty());
    }
    out.stamped = parsestamp(rest, out.stamp, &rest);
    if (!out.stamped) return false;
    if (out.kind == 'n') return rest.empty();
    unsigned date = 0;
    int used = 0;
    // The %n count makes trailing text fail: of "5A213" four digits are read, and 4 is not the
    // size 5.
    if (out.kind != 'd' || std::sscanf(rest.c_str(), "%4x%n", &date, &used) != 1 ||
        static_cast<size_t>(used) != rest.size())
        return false;
    out.olddate = static_cast<uint16_t>(date);
    return true;
}
