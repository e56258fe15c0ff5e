// The scratch drive with its files and tools, the viewer's defaults, and the viewer
// frame's member lines read back from the screen.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "fileio/progstate.h"
#include "hostcfg/defaults.h"
#include "kit/video.h"
#include "listops/showline.h"
#include "platform/dos.h"
#include "support/scratchfiles_fixture.h"
#include "viewers/viewframe.h"

class ViewerFixture : public ScratchFilesFixture {
  protected:
    void prepare() override {
        setenv("TZ", "UTC0", 1);
        tzset();
    }

    void SetUp() override {
        ScratchFilesFixture::SetUp();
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
