// A scratch drive C: (the current directory) with files written into it by hand or made
// by real tools run in it: archivers, zip, arc.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scratchdrive_fixture.h"

class ScratchFilesFixture : public ScratchDriveFixture {
  protected:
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
};
