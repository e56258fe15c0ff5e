// A fixture for the File Maintenance pass: the scratch drive C: of boardfixture with one
// conference whose DIRs have attached subdirectories, upload listings and a download path
// list, files with chosen dates, and the record store read back.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "hostcfg/defaults.h"
#include "hostcfg/dirlst.h"
#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "maint/boardfixture.h"
#include "platform/memory.h"

class selectboard : public boardfixture {
  protected:
    void SetUp() override {
        boardfixture::SetUp();
        meminit();
        ramactive = 0;
        reccount = 0;
    }

    void TearDown() override {
        if (virtopen()) virtfree(reccount);
        std::memset(hotkeys, 0, sizeof hotkeys);
        boardfixture::TearDown();
    }

    struct dirline {
        const char* listing;
        const char* subdir;
        const char* descr;
    };

    // Conference 0, "Main", with these DIR.LST records in C:\DIR.LST, the public upload
    // listing C:\PUBUP (in C:\UP\), the PRIVATE one `privlist` (in C:\PRIV\) and the
    // download path list C:\DLPATH.LST.
    void setboard(const std::vector<dirline>& dirs, int skipupload,
                  const char* privlist = "C:\\PRIVUP") const {
        datafree();
        highconf = 0;
        conftab = new confrec[1]();
        hostloaded = true;
        confrec& c = conftab[0];
        std::snprintf(c.name, sizeof c.name, "Main");
        c.skipupload = static_cast<uint8_t>(skipupload);
        std::snprintf(c.dirlstpath, sizeof c.dirlstpath, "C:\\DIR.LST");
        std::snprintf(c.dlpathfile, sizeof c.dlpathfile, "C:\\DLPATH.LST");
        std::snprintf(c.pubuplist, sizeof c.pubuplist, "C:\\PUBUP");
        std::snprintf(c.pubupdir, sizeof c.pubupdir, "C:\\UP\\");
        std::snprintf(c.privuplist, sizeof c.privuplist, "%s", privlist);
        std::snprintf(c.privupdir, sizeof c.privupdir, "C:\\PRIV\\");
        writedirlst(dirs);
        dircounts[0] = static_cast<int16_t>(dirs.size());
    }

    // Replace C:\DIR.LST by these records (dircounts is left as it was).
    void writedirlst(const std::vector<dirline>& dirs) const {
        std::string raw;
        for (const dirline& dir : dirs) {
            char record[DIRLST_RECSIZE + 1];
            std::snprintf(record, sizeof record, "%-30s%-30s%-35s", dir.listing, dir.subdir,
                          dir.descr);
            raw.append(record, DIRLST_RECSIZE - 1);
            raw.push_back('\0');
        }
        std::ofstream(root_ + "/DIR.LST", std::ios::binary) << raw;
    }

    // A file of `size` bytes at a Linux path under the drive, dated noon of that day.
    void diskfile(const std::string& name, size_t size, int year, int month, int day) const {
        const std::string path = root_ + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        std::tm when{};
        when.tm_year = year - 1900;
        when.tm_mon = month - 1;
        when.tm_mday = day;
        when.tm_hour = 12;
        when.tm_isdst = -1;
        const timespec times[2] = {{std::mktime(&when), 0}, {std::mktime(&when), 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }

    static uint16_t dosdate(int year, int month, int day) {
        return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
    }

    void mkdir(const std::string& name) const {
        std::filesystem::create_directories(root_ + "/" + name);
    }

    // Every record of the open store, in order.
    static std::vector<fileentry> store() {
        std::vector<fileentry> lines(static_cast<size_t>(reccount));
        for (int i = 0; i < reccount; ++i) virtfetch(i, &lines[static_cast<size_t>(i)]);
        return lines;
    }

    std::string readfile(const std::string& name) const {
        std::ifstream in(root_ + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};
