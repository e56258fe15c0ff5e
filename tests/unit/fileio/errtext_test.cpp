/*
 * Checks how errtext turns the DOS error code in the global lasterror into a message, with an
 * optional prefix in front. The code is set before each call, since errtext takes just the prefix.
 */
#include <gtest/gtest.h>

#include "fileio/fileerror.h"
#include "platform/dos.h"

namespace {

struct textcase {
    uint16_t code;
    const char* prefix;
    const char* expected;
};

TEST(ErrText, TableEntriesAndPrefix) {
    // Codes 14 and 37 give an empty text, while 56 and 83 fall back to "Error N". An empty prefix
    // adds no ": ", just like a null one.
    const textcase cases[] = {
        {0, nullptr, "Error 0"},
        {2, nullptr, "File not found"},
        {14, nullptr, ""},
        {17, nullptr, "Not same device"},
        {37, nullptr, ""},
        {38, nullptr, "Unable to complete file operation"},
        {39, nullptr, "Possible disk full condition"},
        {41, nullptr, "Insufficient memory for file operation"},
        {42, nullptr, "Write protect error"},
        {44, nullptr, "Drive not ready"},
        {54, nullptr, "General failure (or net error)"},
        {55, nullptr, "Link leads outside the mapped drives"},
        {56, nullptr, "Error 56"},
        {83, nullptr, "Error 83"},
        {65535, nullptr, "Error 65535"},
        {2, "", "File not found"},
        {2, "datafile", "datafile: File not found"},
    };
    for (const textcase& c : cases) {
        lasterror = c.code;
        EXPECT_STREQ(errtext(c.prefix), c.expected) << c.code << " " << (c.prefix ? c.prefix : "");
    }
}

TEST(ErrText, LongPrefixIsCutToTheBuffer) {
    lasterror = 2;
    // The 200 letters alone fill the 79 characters of the result, so nothing of the message is
    // left.
    const std::string prefix(200, 'p');
    EXPECT_EQ(std::string(errtext(prefix.c_str())), std::string(79, 'p'));
}

}  // namespace
