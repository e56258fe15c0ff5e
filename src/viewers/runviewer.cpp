#include "viewers/runviewer.h"

#include <cstring>
#include <string>

#include "kit/frame.h"
#include "kit/keys.h"
#include "kit/video.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/process.h"

namespace {

constexpr char CLOSING[] = "View completed.  Press any key to continue...";

}  // namespace

void runviewer(const char* command, const char* path) {
    const std::string text = command;
    const size_t blank = text.find(' ');
    const std::string program = text.substr(0, blank);
    const std::string arguments = blank == std::string::npos ? "" : text.substr(blank + 1);
    std::string linuxfile;
    if (dostolinux(path, linuxfile) != 0) linuxfile = path;
    clearscreen();
    cursorat(0, 0);
    // On a terminal the viewer's output stays on the normal screen and the closing line
    // and key are taken there. Headless, or when the viewer could not be started (its
    // result is not looked at otherwise), they come on this screen.
    if (processview(program, arguments, linuxfile, CLOSING) >= 0 && consoleisterminal()) return;
    dosputs("\n");
    printcur(0, cursorrow(), CLOSING, uicolors[13]);
    const uint8_t status = statusflag;
    statusflag = 0;
    int isext = 0;
    getkey(&isext, clockflag);
    statusflag = status;
}
