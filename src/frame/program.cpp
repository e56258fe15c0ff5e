#include "frame/program.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "fileio/hooks.h"
#include "fileio/progstate.h"
#include "frame/boardlock.h"
#include "frame/cmdline.h"
#include "frame/companion.h"
#include "frame/initprog.h"
#include "frame/leftovers.h"
#include "frame/mainmenu.h"
#include "frame/usage.h"
#include "hostcfg/datafile.h"
#include "kit/fields.h"
#include "kit/help.h"
#include "kit/menu.h"
#include "kit/video.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/memory.h"

namespace {

constexpr const char* ZADOR_SWITCH = "/ZADOR";

bool startedbycompanion(int argc, char** argv) {
    return argc >= 2 && std::strcmp(argv[1], ZADOR_SWITCH) == 0;
}

// The menu needs a person at a terminal; switches run with or without one.
int openplatform(bool menu) {
    std::string why;
    if (dosinit(why) != 0) {
        std::fprintf(stderr, "tlvfiler: %s\n", why.c_str());
        return -1;
    }
    // The host's directory is the working directory; a second run on the board stops
    // here, before it reads or writes any of the board's files.
    char hostdir[4096];
    if (getcwd(hostdir, sizeof hostdir) != nullptr && lockboard(hostdir, why) != 0) {
        std::fprintf(stderr, "tlvfiler: %s\n", why.c_str());
        return -1;
    }
    meminit();
    const bool interactive = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    if (menu) {
        if (interactive && consoleopen(consolekind::terminal) == 0) return 0;
        std::fprintf(stderr, "tlvfiler: the menu needs a terminal on standard input and output\n");
        return -1;
    }
    if (interactive && consoleopen(consolekind::terminal) == 0) return 0;
    return consoleopen(consolekind::batch);
}

void endprogram(int argc, char** argv) {
    unhookints();
    helpclose();
    if (startedbycompanion(argc, argv)) startcompanion();
    clearscreen();
    cursorat(0, 0);
    cursorshape(1);
    consoleclose();
}

}  // namespace

bool menumode(int argc, char** argv) {
    return argc <= 1 || startedbycompanion(argc, argv);
}

int tlvmain(int argc, char** argv) {
    if (argc >= 2 && linuxoption(argv[1]) == 0) return 0;
    const bool menu = menumode(argc, argv);
    if (openplatform(menu) != 0) return 1;
    std::memset(hotkeys, 0, sizeof hotkeys);
    if (argc >= 1 && argv[0] != nullptr) noteedition(argv[0]);
    initprog();
    hookints();
    sweepleftovers();
    catchhangup();
    if (menu) {
        batchmode = 0;
        if (!hostloaded) hostcheck();
        runmenu(MAINMENU, MAINMENU_HELP, 0);
    } else {
        runbatch(argc, argv);
    }
    endprogram(argc, argv);
    return exitcode;
}
