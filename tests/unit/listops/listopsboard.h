// A small board for the listing-wide commands: a temporary folder mapped as drive C:,
// the host directory C:\TOLVANE current, tolvane.dat, CNAMES, DIR.LST files and download
// path lists written from a description, the host configuration read, the defaults
// record at its built-in values, and the headless console with the kit started.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fileio/progstate.h"
#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "hostcfg/dirlst.h"
#include "listing/findentry.h"
#include "listops/filestamp.h"
#include "listops/showline.h"
#include "listops/sortcolorize.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "support/headless_fixture.h"

// An entry line as the program writes one: name, size, date column, description.
inline std::string entryline(const char* name, long size, const char* date, const char* desc) {
    char line[128];
    std::snprintf(line, sizeof line, "%-12.12s%9ld  %s  %s", name, size, date, desc);
    return line;
}

struct boarddir {
    std::string listing;  // DOS path of the listing
    std::string subdir;
    std::string descr;
    uint8_t sort;
};

struct boardconf {
    boardconf(std::string n, std::vector<boarddir> d, std::vector<std::string> p)
        : name(std::move(n)), dirs(std::move(d)), dlpaths(std::move(p)) {}

    std::string name;
    std::vector<boarddir> dirs;
    std::vector<std::string> dlpaths;  // lines of the download path list (none: no file)
    bool skipupload = true;
    std::string pubuplist, pubupdir, privuplist, privupdir;
    uint8_t pubupsort = 0;
};

class ListopsBoard : public HeadlessFixture {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tlvlistopsXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        std::filesystem::create_directories(root + "/TOLVANE");
        setenv("TLVDRIVE_C", root.c_str(), 1);
        olddir = std::filesystem::current_path();
        std::filesystem::current_path(root + "/TOLVANE");
        std::string why;
        ASSERT_EQ(dosinit(why), 0) << why;
        HeadlessFixture::SetUp();
        meminit();
        setdefaults(&defrec);
        setviewers(&defrec);
        datafree();
        batchmode = 0;
        retrylimit = RETRY_UNLIMITED;
        exitcode = 0;
        outlines = 0;
        outcontinue = 0;
        outabort = 0;
        coloword = nullptr;
    }

    void TearDown() override {
        datafree();
        HeadlessFixture::TearDown();
        std::filesystem::current_path(olddir);
        std::filesystem::remove_all(root);
        unsetenv("TLVDRIVE_C");
    }

    // The Linux path of a DOS path on drive C: (or of a name in the host directory).
    std::string linuxpath(const std::string& dospath) const {
        if (dospath.size() < 2 || dospath[1] != ':') return root + "/TOLVANE/" + dospath;
        std::string out = root;
        for (size_t i = 2; i < dospath.size(); ++i) out += dospath[i] == '\\' ? '/' : dospath[i];
        return out;
    }

    void writefile(const std::string& dospath, const std::string& bytes) const {
        const std::filesystem::path path(linuxpath(dospath));
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string readfile(const std::string& dospath) const {
        std::ifstream in(linuxpath(dospath), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    bool exists(const std::string& dospath) const {
        return std::filesystem::exists(linuxpath(dospath));
    }

    void makedir(const std::string& dospath) const {
        std::filesystem::create_directories(linuxpath(dospath));
    }

    // Writes the host files for these conferences and reads them as the start-up does.
    void writeboard(const std::vector<boardconf>& confs) {
        std::string data;
        for (int line = 1; line <= 150; ++line) {
            if (line == 1)
                data += "*** Tolvane Version 14.0 data file ***\r\n";
            else if (line == 31)
                data += "C:\\TOLVANE\\CNAMES\r\n";
            else if (line == 108)
                data += std::to_string(confs.size() - 1) + "\r\n";
            else
                data += "0\r\n";
        }
        writefile("C:\\TOLVANE\\tolvane.dat", data);
        std::string cnames;
        for (size_t c = 0; c < confs.size(); ++c) {
            const boardconf& conf = confs[c];
            const std::string tag = std::to_string(c);
            const std::string dirlst = "C:\\TOLVANE\\DIR" + tag + ".LST";
            const std::string dlpath = conf.dlpaths.empty() ? "" : "C:\\TOLVANE\\DLPATH" + tag;
            cnames += conf.name + "\r\n0\r\n0\r\n" + (conf.skipupload ? "-1" : "0") +
                      "\r\n0\r\n0\r\n0\r\n0\r\n0\r\n\r\n\r\n\r\n\r\n";
            cnames += std::to_string(conf.pubupsort) + "\r\n" + conf.pubuplist + "\r\n" +
                      conf.pubupdir + "\r\n0\r\n" + conf.privuplist + "\r\n" + conf.privupdir +
                      "\r\n";
            for (int skip = 20; skip <= 30; ++skip) cnames += "\r\n";
            cnames += dirlst + "\r\n\r\n" + dlpath + "\r\n";
            std::string records;
            for (const boarddir& d : conf.dirs) records += dirrecord(d);
            writefile(dirlst, records);
            if (!conf.dlpaths.empty()) {
                std::string lines;
                for (const std::string& p : conf.dlpaths) lines += p + "\r\n";
                writefile(dlpath, lines);
            }
        }
        writefile("C:\\TOLVANE\\CNAMES", cnames);
        ASSERT_EQ(readdatafile("14.", 1), 0);
        filldircounts();
    }

    static std::string dirrecord(const boarddir& d) {
        std::string rec = pad(d.listing, 30) + pad(d.subdir, 30) + pad(d.descr, 35);
        rec += static_cast<char>(d.sort);
        return rec;
    }

    static std::string pad(const std::string& text, size_t width) {
        std::string out = text.substr(0, width);
        out.resize(width, ' ');
        return out;
    }

    // Set a file's modification time well into the past, to tell whether it was rewritten.
    void agefile(const std::string& dospath) const {
        const auto old =
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
        std::filesystem::last_write_time(linuxpath(dospath), old);
    }

    bool isaged(const std::string& dospath) const {
        const auto age = std::filesystem::file_time_type::clock::now() -
                         std::filesystem::last_write_time(linuxpath(dospath));
        return age > std::chrono::hours(24 * 300);
    }

    // What the records of the work list note of the file at `dospath` now: its size, DOS
    // date and time ("%lu %04X %04X").
    static std::string stamp(const std::string& dospath) {
        EXPECT_GE(findentry(dospath.c_str()), 0) << dospath;
        char text[32];
        std::snprintf(text, sizeof text, "%lu %04X %04X", static_cast<unsigned long>(findarea.size),
                      findarea.date, findarea.time);
        return text;
    }

    // The marker of a listing record whose backup is the file at `dospath`.
    static std::string backedup(const std::string& dospath) {
        fingerprint print{};
        EXPECT_TRUE(fingerprintof(dospath.c_str(), print)) << dospath;
        return "*bk " + fingerprinttext(print) + "* ";
    }

    // The rows of the screen that hold this text.
    static bool onscreen(const std::string& text) {
        for (int r = 0; r < SCREEN_ROWS; ++r)
            if (headlessrow(r).find(text) != std::string::npos) return true;
        return false;
    }

    std::string root;
    std::filesystem::path olddir;
};
