/*
 * Turns the global lasterror into readable text from a fixed table, with a numbered fallback for
 * codes past its end. The result sits in one static buffer that the next call overwrites, so
 * callers use or copy it at once, as errmessage does. That function also runs mapcritical first,
 * because code 83 itself lies outside the table.
 */
#include <cstdio>

#include "fileio/fileerror.h"

namespace {

// Must equal the number of entries: a shorter table would end in null pointers that errtext would
// then format.
constexpr int ERRTEXT_COUNT = 56;

// Indexed by lasterror: DOS extended errors 0-38, the program's own 39-41, the
// thirteen critical-error codes as 42-54, and the platform's own 55.
const char* const errtexts[ERRTEXT_COUNT] = {
    "Error 0",
    "Invalid function number",
    "File not found",
    "Path not found",
    "Too many open files",
    "Access denied",
    "Bad file number",
    "Memory arena trashed",
    "Not enough memory",
    "Invalid memory block address",
    "Invalid environment",
    "Invalid format",
    "Invalid access code",
    "Invalid data",
    "",
    "Invalid drive",
    "Attempted to remove current directory",
    "Not same device",
    "No more files",
    "Write protect fault",
    "Unknown unit",
    "Drive not ready",
    "Unknown command",
    "CRC error",
    "Bad request",
    "Seek error",
    "Unknown media type",
    "Sector not found",
    "Printer out of paper",
    "Write fault",
    "Read fault",
    "General failure",
    "Sharing violation",
    "Lock violation",
    "Invalid disk change",
    "FCB unavailable",
    "Sharing buffer overflow",
    "",
    "Unable to complete file operation",
    "Possible disk full condition",
    "Possible read past eof",
    "Insufficient memory for file operation",
    "Write protect error",
    "Unknown unit",
    "Drive not ready",
    "Unknown command",
    "Data error (CRC)",
    "Bad request",
    "Seek error",
    "Unknown media",
    "Sector not found",
    "Printer out of paper",
    "Write fault",
    "Read fault",
    "General failure (or net error)",
    "Link leads outside the mapped drives",
};

}  // namespace

const char* errtext(const char* prefix) {
    static char text[80];
    char unknown[16];
    const char* message = errtexts[0];
    if (lasterror < ERRTEXT_COUNT) {
        message = errtexts[lasterror];
    } else {
        // The longest 16-bit case, "Error 65535", takes 12 bytes with its NUL.
        std::snprintf(unknown, sizeof unknown, "Error %u", unsigned{lasterror});
        message = unknown;
    }
    // With prefix "A" and lasterror 2 the result is "A: File not found"; anything past 79
    // characters is cut.
    if (prefix == nullptr || *prefix == '\0')
        std::snprintf(text, sizeof text, "%s", message);
    else
        std::snprintf(text, sizeof text, "%s: %s", prefix, message);
    return text;
}
