#include "frame/program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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
constexpr const char* HOSTDATA_NAME = "tolvane.dat";  // the host's data file, read at start-up

bool startedbycompanion(int argc, char** argv) {
    return argc >= 2 && std::strcmp(argv[1], ZADOR_SWITCH) == 0;
}

// A standard descriptor closed by whoever started the program would be handed to its
// first file, and the run's log written into it (the board lock, a listing). Each is held
// by /dev/null instead; standard output read-only, so that writing it fails as writing a
// closed descriptor does, and a batch run stops as on any output it cannot write.
void holdstandardfds() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
        if (held < 0 || held == fd) continue;
        dup2(held, fd);
        close(held);
    }
}

// The menu needs a person at a terminal; switches run with or without one.
int openplatform(bool menu, bool bycompanion) {
    std::string why;
    if (dosinit(why) != 0) {
        std::fprintf(stderr, "tlvfiler: %s\n", why.c_str());
        return -1;
    }
    // Run from the wrong directory nothing could work: stop before anything is made here
    // (the lock, the program's own files), so that the directory stays as it was.
    findarea datafile{};
    if (dosfindfirst(HOSTDATA_NAME, 0, &datafile) != 0) {
        std::fprintf(stderr, "tlvfiler: %s\n", NOHOST_TEXT);
        // The companion that started this run waits to be started again.
        if (bycompanion) startcompanion();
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
    // This returns only when the companion could not be started, so the steps below serve a plain
    // exit or a failed start.
    if (startedbycompanion(argc, argv)) startcompanion();
    clearscreen();
    cursorat(0, 0);
    cursorshape(1);
    consoleclose();
}

}  // namespace

bool menumode(int argc, char** argv) {
    // The comparison is exact and looks at the first argument alone: "/zador" or "/LIST /ZADOR" is
    // a batch run.
    return argc <= 1 || startedbycompanion(argc, argv);
}

int tlvmain(int argc, char** argv) {
    holdstandardfds();
    if (argc >= 2 && linuxoption(argv[1]) == 0) return 0;
    const bool menu = menumode(argc, argv);
    // A batch run whose reader went away (tlvfiler /SCAN | head -1) is told by a failed
    // write and ends as Esc ends it, its files whole, rather than dying mid-write. It runs
    // no other program, which would inherit the setting.
    if (!menu) std::signal(SIGPIPE, SIG_IGN);
    if (argc >= 1 && argv[0] != nullptr) noteedition(argv[0]);
    if (openplatform(menu, startedbycompanion(argc, argv)) != 0) return 1;
    std::memset(hotkeys, 0, sizeof hotkeys);
    // A batch run's failures during start-up count as much as those of its switches.
    batchmode = menu ? 0 : 1;
    initprog();
    hookints();
    sweepleftovers();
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
