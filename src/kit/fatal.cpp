#include "kit/fatal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/video.h"
#include "platform/console.h"

namespace {

// The system error report: the message, and the text of the pending system error.
std::string errorreport(const char* message, int error) {
    std::string text = message;
    if (error != 0) {
        text += ": ";
        text += strerror(error);
    }
    return text + "\n";
}

}  // namespace

void endrun(const std::string& text) {
    if (!text.empty()) consoleprintafter(text);
    // Standard error too (a cron job's mail, a log), unless it is the terminal the text
    // was just left on.
    const bool onterminal = consoleisterminal() && isatty(STDERR_FILENO);
    consoleclose();
    if (!text.empty() && !onterminal) {
        fputs(consoleglyphs(text).c_str(), stderr);
        fflush(stderr);
    }
    exit(1);
}

void fatalerror(const char* routine, const char* message, const char* file, int line) {
    int error = errno;
    if (routine == nullptr) routine = "";
    if (message == nullptr) message = "";
    clearscreen();
    cursorat(0, 0);
    char where[160];
    snprintf(where, sizeof where, "FILE: %s, LINE: %d\n", file ? file : "", line);
    std::string report = where;
    std::string errors;
    if (routine[0] != '\0' && message[0] != '\0') {
        report += "(" + std::string(routine) + ") ";
        errors = errorreport(message, error);
    } else if (routine[0] != '\0') {
        report += std::string(routine) + "\n";
    } else {
        errors = errorreport(message, error);
    }
    // Shown once the terminal is back to normal, so that it can still be read.
    consoleprintafter(report);
    consoleclose();
    fputs(consoleglyphs(errors).c_str(), stderr);
    fflush(stderr);
    exit(1);
}
