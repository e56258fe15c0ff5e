// The table behind the DOS handle numbers 5 to 20, and what the path operations need
// to know about it: files whose replacement is still being written.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>

struct doshandle {
    bool used = false;
    int fd = -1;
    int access = 0;      // 0 read, 1 write, 2 read/write, as opened
    std::string named;   // the Linux path the program's DOS path resolved to
    std::string target;  // the file written: the rename target of a create, through links
    // A pending create: the hidden file with the new content, renamed over the target
    // at close unless a write failed or the file was deleted meanwhile.
    std::string temp;
    int lockfd = -1;      // the file being replaced, kept open for its sharing locks
    int sharing = 0;      // a create's sharing mode, for its hidden file's locks
    bool shared = false;  // they have been taken
    // A write failed and was not made good: the close gives up the new content. The
    // failed bytes are kept so that writing them again at the same place (a retry)
    // makes the file whole.
    bool failed = false;
    uint16_t failcode = 0;
    off_t failat = -1;
    std::string failbytes;
    bool dropped = false;
    mode_t finalmode = 0;    // permissions the new file gets at close
    bool timeset = false;    // dossetftime was called: the time to leave on the file
    bool timemoved = false;  // written since then: the close sets the time again
    time_t mtime = 0;
    off_t openedsize = -1;  // the file's size as dosopen found it; -1 unknown
};

// A free handle number, or -1 when all are taken (error 4 recorded).
int dosnewhandle();
// The open handle with that number, or null (error 6 recorded).
doshandle* doshandleof(int handle);
doshandle& doshandleslot(int handle);
void dosreleasehandle(int handle);

// The hidden file holding the new content of `hostpath`, or empty when no create of it
// is pending. The create's sharing locks are on that file from now on, for the open that
// asks: until another open can reach the hidden file, they have nothing to meet.
std::string dospendingcreate(const std::string& hostpath);
// The file was deleted while a create of it is pending: its close must not bring the
// file back. False when no create of it is pending.
bool dosdroppending(const std::string& hostpath);

// Open mode byte: false (error 12) unless access and sharing are DOS's values.
bool dosmodevalid(int mode, int& access, int& sharing);
