/*
 * Decides which names count as DOS 8.3 names and matches names against wildcard patterns.
 * dosnormcomponent and dosvisiblename share is83 as their test; doswildmatch instead pads both
 * names to 11 characters through fcbform and compares them position by position, without checking
 * or upper-casing them.
 */
#include "platform/dos_names.h"

#include <cstring>

namespace {

bool asciialnum(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

bool is83(const std::string& name, bool wildcards) {
    // The split is at the first dot, so a second one lands in the extension and is refused there,
    // as '.' is no dosnamechar: "A.B.C" gives "A" and "B.C".
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string::npos && ext.empty()) return false;
    for (char ch : base + ext) {
        bool wild = wildcards && (ch == '?' || ch == '*');
        if (!wild && !dosnamechar(ch)) return false;
    }
    return true;
}

// One field of a name in its fixed-width DOS form.
std::string field(const std::string& text, size_t width) {
    std::string out;
    for (char ch : text) {
        if (out.size() == width) break;
        if (ch == '*') {
            out.append(width - out.size(), '?');
            break;
        }
        out += ch;
    }
    out.append(width - out.size(), ' ');
    return out;
}

std::string fcbform(const std::string& name) {
    if (name == "." || name == "..") return field(name, 8) + field("", 3);
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    return field(base, 8) + field(ext, 3);
}

}  // namespace

bool dosnamechar(char ch) {
    // strchr also finds the terminating NUL, so '\0' has to be excluded first.
    return asciialnum(ch) || (ch != '\0' && std::strchr("!#$%&'()-@^_`{}~", ch) != nullptr);
}

char dosupperchar(char ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
}

std::string dosuppername(const std::string& name) {
    std::string out = name;
    for (char& ch : out) ch = dosupperchar(ch);
    return out;
}

bool dosnormcomponent(std::string& component, bool wildcards) {
    size_t end = component.find_last_not_of('.');
    if (end == std::string::npos) return false;
    // The caller's string stays shortened even when is83 then refuses it.
    component.erase(end + 1);
    return is83(component, wildcards);
}

bool dosvisiblename(const std::string& name) {
    return is83(name, false);
}

bool doswildmatch(const std::string& pattern, const std::string& name) {
    std::string want = fcbform(pattern);
    std::string have = fcbform(name);
    // Both forms are 11 long, so have[i] is in range. "*" becomes eight "?" and three spaces, and
    // so matches only names without an extension.
    for (size_t i = 0; i < want.size(); ++i) {
        if (want[i] != '?' && want[i] != have[i]) return false;
    }
    return true;
}
