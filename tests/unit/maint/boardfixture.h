// A fixture for the locate searches: the headless console and kit of the shared fixture,
// on a scratch drive C: that is also the current directory, with helpers that write
// listings and DIR.LST files and set up a conference table in memory.
#pragma once

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "hostcfg/dirlst.h"
#include "platform/dos.h"
#include "support/scratchdrive_fixture.h"

class boardfixture : public ScratchDriveFixture {
  protected:
    void prepare() override { setdefaults(&defrec); }

    void TearDown() override {
        ScratchDriveFixture::TearDown();
        datafree();
        std::memset(dircounts, 0, sizeof dircounts);
    }

    // A text file in the root of drive C:, its lines ended in CR LF.
    void writefile(const std::string& name, const std::vector<std::string>& lines) const {
        std::ofstream out(root_ + "/" + name, std::ios::binary);
        for (const std::string& line : lines) out << line << "\r\n";
    }

    static std::string entry(const char* name, long size, const char* date, const char* desc) {
        char line[100];
        std::snprintf(line, sizeof line, "%-12.12s%9ld  %s  %s", name, size, date, desc);
        return line;
    }

    struct dirspec {
        const char* listing;  // DOS path
        const char* descr;
    };

    // A conference table of `names.size()` conferences, each with the DIRs given (DIR.LST
    // CONFn.LST in the root) and no public upload DIR.
    void sethost(const std::vector<const char*>& names,
                 const std::vector<std::vector<dirspec>>& dirs) const {
        datafree();
        highconf = static_cast<uint8_t>(names.size() - 1);
        conftab = new confrec[names.size()]();
        hostloaded = true;
        for (size_t conf = 0; conf < names.size(); ++conf) {
            confrec& rec = conftab[conf];
            std::snprintf(rec.name, sizeof rec.name, "%s", names[conf]);
            rec.skipupload = 1;
            std::snprintf(rec.dirlstpath, sizeof rec.dirlstpath, "C:\\CONF%zu.LST", conf);
            std::string raw;
            for (const dirspec& dir : dirs[conf]) {
                char record[DIRLST_RECSIZE + 1];
                std::snprintf(record, sizeof record, "%-30s%-30s%-35s", dir.listing, "", dir.descr);
                raw.append(record, DIRLST_RECSIZE - 1);
                raw.push_back('\0');  // sort order 0
            }
            std::ofstream(root_ + "/CONF" + std::to_string(conf) + ".LST", std::ios::binary) << raw;
            dircounts[conf] = static_cast<int16_t>(dirs[conf].size());
        }
    }

    static std::string screenrows() {
        std::string all;
        for (int r = 0; r < SCREEN_ROWS; ++r) all += row(r);
        return all;
    }

    static size_t count(const std::string& haystack, const std::string& needle) {
        size_t n = 0;
        for (size_t at = haystack.find(needle); at != std::string::npos;
             at = haystack.find(needle, at + 1))
            ++n;
        return n;
    }
};
