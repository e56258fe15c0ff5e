#include "viewers/runviewer.h"

#include <cstring>
#include <string>

#include "kit/frame.h"
#include "kit/keys.h"
#include "kit/video.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/process.h"

void runviewer(const char* command, const char* path) {
    const std::string text = command;
    const size_t blank = text.find(' ');
    const std::string program = text.substr(0, blank);
    const std::string arguments = blank == std::string::npos ? "" : text.substr(blank + 1);
    std::string linuxfile;
    if (dostolinux(path, linuxfile) != 0) linuxfile = path;
    clearscreen();
    cursorat(0, 0);
    // The viewer's result is not looked at: one that cannot be started ends the same way.
    processview(program, arguments, linuxfile);
    dosputs("\n");
    printcur(0, cursorrow(), "View completed.  Press any key to continue...", uicolors[13]);
    const uint8_t status = statusflag;
    statusflag = 0;
    int isext = 0;
    getkey(&isext, clockflag);
    statusflag = status;
}
