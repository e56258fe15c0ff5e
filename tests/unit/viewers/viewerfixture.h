// A scratch folder that is drive C: and the current directory, the headless console with
// the kit started, archives written by hand or made by the real archivers, and the
// viewer frame's member lines read back from the screen.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fileio/progstate.h"
#include "hostcfg/defaults.h"
#include "kit/video.h"
#include "listops/showline.h"
#include "platform/dos.h"
#include "support/scratchdrive_fixture.h"
#include "viewers/viewframe.h"

class ViewerFixture : public ScratchDriveFixture {
  protected:
    void prepare() override {
        setenv("TZ", "UTC0", 1);
        tzset();
    }

    void SetUp() override {
        ScratchDriveFixture::SetUp();
        setdefaults(&defrec);
        setviewers(&defrec);
        batchmode = 0;
        retrylimit = RETRY_UNLIMITED;
        outabort = 0;
        viewrow = 7;
    }

    // The frame's member rows blank again, and the next member line at the top.
    static void freshframe() {
        clearbox(0, 7, 79, 19, 0x07);
        viewrow = 7;
    }

    std::string host(const std::string& rel) const { return root_ + "/" + rel; }

    void put(const std::string& rel, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(host(rel)).parent_path());
        std::ofstream(host(rel), std::ios::binary) << bytes;
    }

    std::string get(const std::string& rel) const {
        std::ifstream in(host(rel), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A file dated 5 March 2024, 14:06:30 UTC, so that archivers store a known time.
    void putdated(const std::string& rel, const std::string& bytes) const {
        put(rel, bytes);
        const struct timespec when[2] = {{1709647590, 0}, {1709647590, 0}};
        utimensat(AT_FDCWD, host(rel).c_str(), when, 0);
    }

    // Runs a tool in the scratch folder (no shell), optionally feeding it `input` and
    // keeping what it prints; its exit status.
    int tool(const std::vector<std::string>& args, std::string* output = nullptr,
             const std::string& input = "") const {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return -1;
        const pid_t child = fork();
        if (child == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            if (chdir(root_.c_str()) != 0) _exit(126);
            std::vector<char*> argv;
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        if (!input.empty() && write(in[1], input.data(), input.size()) < 0) return -1;
        close(in[1]);
        std::string got;
        char block[4096];
        ssize_t n = 0;
        while ((n = read(out[0], block, sizeof block)) > 0) got.append(block, size_t(n));
        close(out[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (output != nullptr) *output = got;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The text of member line i (0 = row 7) without trailing blanks.
    static std::string member(int i) {
        std::string text = headlessrow(7 + i).substr(2, 77);
        return text.erase(text.find_last_not_of(' ') + 1);
    }
    // All lines shown in the frame, up to the first empty row.
    static std::vector<std::string> members() {
        std::vector<std::string> lines;
        for (int i = 0; i < 13 && !member(i).empty(); ++i) lines.push_back(member(i));
        return lines;
    }
};
