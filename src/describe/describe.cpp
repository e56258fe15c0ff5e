/*
 * Turns an archive's description member into listing lines; describefile does not consult the
 * dizimport switch itself.
 */
#include "describe/describe.h"

#include "archives/member.h"
#include "describe/diztext.h"
#include "platform/dos.h"

std::vector<std::string> describefile(const char* path) {
    static const std::vector<std::string> names = {"FILE_ID.DIZ", "DESC.SDI"};
    std::string text;
    if (readmember(path, names, DIZREAD_LIMIT, text) < 0) return {};
    return dizlines(text);
}

bool dizimport() {
    const char* value = dosgetenv("TLVDIZ");
    // An unset or empty variable leaves it on.
    return value == nullptr || (value[0] != 'N' && value[0] != 'n');
}
