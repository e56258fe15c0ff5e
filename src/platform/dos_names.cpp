/*
 * Checks names against the 8.3 form and a table of permitted bytes, upper-cases ASCII letters and
 * matches wildcards. Matching lays pattern and name out as 11 fixed characters and compares them
 * place by place without folding case, so both must come in upper-cased.
 */
#include "platform/dos_names.h"

#include <array>
#include <string_view>

namespace {

// The bytes a DOS name may hold, looked up for every entry that an index reads.
constexpr std::array<bool, 256> NAMECHARS = [] {
    std::array<bool, 256> table{};
    for (unsigned ch = 0; ch < table.size(); ++ch)
        table[ch] =
            (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
    for (const char ch : std::string_view("!#$%&'()-@^_`{}~"))
        table[static_cast<unsigned char>(ch)] = true;
    return table;
}();

// Every directory entry a lookup or an index meets is tested, so without copies.
bool is83(const std::string& name, bool wildcards) {
    const size_t dot = name.find('.');
    const size_t base = dot == std::string::npos ? name.size() : dot;
    const size_t ext = dot == std::string::npos ? 0 : name.size() - dot - 1;
    // An empty base rules out ".", ".." and names such as ".profile".
    if (base == 0 || base > 8 || ext > 3) return false;
    if (dot != std::string::npos && ext == 0) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char ch = name[i];
        const bool wild = wildcards && (ch == '?' || ch == '*');
        // Only the first dot is exempt; a second one, as in "A.B.C", is not in the table and
        // fails.
        if (i != dot && !wild && !dosnamechar(ch)) return false;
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
    // Split at the first dot, these two would have an empty base.
    if (name == "." || name == "..") return field(name, 8) + field("", 3);
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    return field(base, 8) + field(ext, 3);
}

}  // namespace

bool dosnamechar(char ch) {
    // A plain char can be negative for bytes above 127, which would index outside the table.
    return NAMECHARS[static_cast<unsigned char>(ch)];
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
    // The caller's string loses its trailing dots even when the check below fails.
    component.erase(end + 1);
    return is83(component, wildcards);
}

bool dosvisiblename(const std::string& name) {
    return is83(name, false);
}

bool doswildmatch(const std::string& pattern, const std::string& name) {
    // A lone "*" leaves the extension blank, so it matches "README" but not "README.TXT"; "*.*"
    // matches both.
    std::string want = fcbform(pattern);
    std::string have = fcbform(name);
    for (size_t i = 0; i < want.size(); ++i) {
        if (want[i] != '?' && want[i] != have[i]) return false;
    }
    return true;
}
