// A small board for the apply step and the undo: two listings with download directories,
// a DIR whose listing does not exist yet, one without a subdirectory, one sharing the
// processed listing's file, and one whose listing has the processed listing's name in
// another folder; the processed listing loaded into the record store as the editor leaves it.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "hostcfg/lookup.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "listops/listopsboard.h"
#include "maint/applymarks.h"
#include "maint/editlisting.h"
#include "maint/undolast.h"

inline std::string crlf(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\r\n";
    return all;
}

class ApplyBoard : public ListopsBoard {
  protected:
    // Conference 0: DIR 1 (processed), DIR 2 (a target), DIR 3 (a listing not yet there),
    // DIR 4 (no subdirectory), DIR 5 (the processed listing itself), DIR 6 (another DIR1),
    // DIR 7 (no listing file).
    const std::string HEAD = "Filename       Size      Date    Description of File Contents";
    const std::string ALPHA = entryline("ALPHA.ZIP", 5, "01-02-91", "Alpha");
    const std::string BRAVO = entryline("BRAVO.ZIP", 5, "02-03-91", "Bravo");
    const std::string CHARLIE = entryline("CHARLIE.ZIP", 7, "03-04-91", "Charlie");
    const std::string CHARLIE2 = " | second line of Charlie";
    const std::string DELTA = entryline("DELTA.ZIP", 5, "04-05-91", "Delta");
    const std::string ECHO = entryline("ECHO.ZIP", 4, "05-06-91", "Echo");
    const std::string TRAIL = "End of the list";
    const std::string OLDTWO = entryline("OTHER.ZIP", 5, "06-07-91", "Already in DIR 2");

    void SetUp() override {
        ListopsBoard::SetUp();
        boardconf main("Main Board",
                       {{"C:\\LST\\DIR1", "C:\\DL1\\", "First", 0},
                        {"C:\\LST\\DIR2", "C:\\DL2\\", "Second", 0},
                        {"C:\\LST\\NEW", "C:\\DL3\\", "Third", 0},
                        {"C:\\LST\\NOSUB", "", "No subdirectory", 0},
                        {"C:\\LST\\DIR1", "C:\\DL5\\", "Same listing", 0},
                        {"C:\\OTHER\\DIR1", "C:\\DL6\\", "Same name", 0},
                        {"", "C:\\DL7\\", "No listing file", 0}},
                       {});
        writeboard({main});
        std::snprintf(defrec.backupdir, sizeof defrec.backupdir, "C:\\BAK\\");
        std::snprintf(defrec.offlinedir, sizeof defrec.offlinedir, "C:\\OFF\\");
        defrec.nonstop = 1;
        defrec.deletetagged = 'A';
        defrec.zerobyte = 0;
        defrec.performops = 'Y';
        for (const char* dir : {"C:\\BAK", "C:\\OFF", "C:\\DL3", "C:\\DL5", "C:\\DL6"})
            makedir(dir);
        writefile("C:\\LST\\DIR1",
                  crlf({HEAD, ALPHA, BRAVO, CHARLIE, CHARLIE2, DELTA, ECHO, TRAIL}));
        writefile("C:\\LST\\DIR2", crlf({HEAD, OLDTWO}));
        writefile("C:\\OTHER\\DIR1", crlf({HEAD}));
        for (const char* name : {"ALPHA.ZIP", "BRAVO.ZIP", "CHARLIE.ZIP", "DELTA.ZIP", "ECHO.ZIP"})
            writefile(std::string("C:\\DL1\\") + name, std::string("data of ") + name);
        writefile("C:\\DL2\\OTHER.ZIP", "other");
        barfirst = 0xFFFF;
        barlast = 0;
        load();
    }

    void TearDown() override {
        if (virtopen()) virtfree(reccount);
        ListopsBoard::TearDown();
    }

    void load() {
        virtinit(1000, FILEENTRY_SIZE);
        ASSERT_EQ(loadlisting("C:\\LST\\DIR1", 0, 1, 0), 0);
    }

    // The record of the entry line of `name` as loaded, to be edited and put back.
    int indexof(const char* name) const {
        fileentry rec{};
        for (int i = 0; i < reccount; ++i) {
            virtfetch(i, &rec);
            if (rec.kind == LINE_ENTRY && std::strcmp(rec.ent.oldname, name) == 0) return i;
        }
        ADD_FAILURE() << name << " not in the store";
        return 0;
    }

    template <typename Edit>
    void edit(const char* name, Edit change) {
        const int at = indexof(name);
        fileentry rec{};
        virtfetch(at, &rec);
        change(rec.ent);
        virtupdate(at, &rec);
    }

    static void target(entryfields& e, uint8_t conf, uint16_t dir) {
        e.toconf = conf;
        e.todir = dir;
    }

    // Run the apply step on DIR 1 answering the first question with `answer`.
    int apply(char answer, const std::vector<uint16_t>& after = {}) {
        type(std::string(1, answer) + "\n\n\n");
        keys(after);
        dirrec rec{};
        EXPECT_EQ(getdirrec(0, 1, &rec), 0);
        return applymarks(rec, "", 0, 1, false);
    }

    // Undo answered with `answer`.
    void undo(char answer) {
        type(std::string(1, answer) + "\n");
        undolast();
    }

    // The work list records of DIR 1's and DIR 2's listings, with their backups.
    std::string dir1queued() const {
        return "C:\\LST\\DIR1 " + backedup("C:\\BAK\\DIR1.BAK") + "0\r\n";
    }
    std::string dir2queued() const {
        return "C:\\LST\\DIR2 " + backedup("C:\\BAK\\DIR2.BAK") + "0\r\n";
    }

    // Every file of the board but the work list and the backups, by Linux path.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
            if (!item.is_regular_file()) continue;
            const std::string path = item.path().string();
            if (path.find("/BAK/") != std::string::npos || path.ends_with("changed.lst")) continue;
            std::ifstream in(path, std::ios::binary);
            files[path] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
        return files;
    }
};
