/*
 * Runs readdatafile over tolvane.dat and CNAMES files written to a scratch board and checks the
 * globals it fills: hostdata, conftab, highconf and hostloaded. Besides a complete board, the
 * tests cover files that are missing, cut short, overlong, of another version or random. Where the
 * reader prompts, the keys are queued before the call, since nobody is there to type them. Where
 * it ends the program, it runs in a child process whose output is collected through a file.
 */
#include "hostcfg/datafile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "fileio/progstate.h"
#include "hostcfg/boardfixture.h"
#include "hostcfg/dirlst.h"
#include "hostcfg/hostfiles.h"
#include "hostcfg/lookup.h"

namespace {

constexpr uint16_t KEY_ESCAPE = 0x011B;
constexpr uint16_t KEY_DELETE = 0x5300;

class datafile : public boardfixture {
  protected:
    void TearDown() override {
        // The tables are global and outlive the fixture object, so each test gives up its own
        // before the next one starts.
        datafree();
        boardfixture::TearDown();
    }

    // Runs the reader in a child that must end with exit code 1; its plain output (the
    // text the program leaves on the terminal's own screen) is returned.
    // `errors` must match what it writes to standard error.
    std::string endingtext(const char* errors = "") {
        const std::string out = pathof("stdout.txt");
        // EXPECT_EXIT checks only the exit code and standard error, so the child sends standard
        // output to a file that the parent can read afterwards. The redirection comes before the
        // batch console is opened, so that the reader's text lands in the file.
        EXPECT_EXIT(
            {
                const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                dup2(fd, 1);
                consoleclose();
                consoleopen(consolekind::batch);
                readdatafile("14.", 1);
            },
            ::testing::ExitedWithCode(1), errors);
        return readfile("stdout.txt");
    }
};

TEST_F(datafile, WithoutTolvaneDatNoTableExists) {
    EXPECT_EQ(readdatafile("14.", 1), -1);
    EXPECT_FALSE(hostloaded);
    EXPECT_EQ(conftab, nullptr);
    filldircounts();
    EXPECT_EQ(dircounts[0], 0);
    dirrec rec;
    EXPECT_EQ(getdirrec(0, 1, &rec), -1);
    EXPECT_EQ(maxdir(0), -1);
    // Queued ahead so that the message hostcheck puts up can be closed.
    headlesskeys({KEY_ESCAPE});
    EXPECT_EQ(hostcheck(), -1);
    EXPECT_TRUE(shown(NOHOST_TEXT));
}

TEST_F(datafile, ReadsTheBoard) {
    datfile dat("2");
    dat.lines[52] = "ABCDEFG";
    // Too large for 16 bits, which shows that this line is kept as a long; the same number in a
    // CNAMES block is cut to 16 bits.
    dat.lines[53] = "70000";
    dat.lines[96] = ".ZIP";
    dat.lines[107] = "T107";
    dat.lines[120] = "-2";
    dat.lines[150] = "7";
    writefile("tolvane.dat", dat.text());
    writefile("CNAMES", cnames(conferences(3)));
    ASSERT_EQ(readdatafile("14.", 1), 0);
    EXPECT_STREQ(hostdata.text52, "ABCD");
    EXPECT_EQ(hostdata.long53, 70000);
    EXPECT_STREQ(hostdata.text96, "ZIP");
    EXPECT_EQ(hostdata.int120, -2);
    EXPECT_EQ(hostdata.ints121to150[29], 7);
    ASSERT_TRUE(hostloaded);
    EXPECT_EQ(hostcheck(), 0);
    ASSERT_EQ(highconf, 2);
    EXPECT_STREQ(hostdata.version, VERSION_LINE);
    EXPECT_STREQ(hostdata.cnamespath(), "CNAMES");
    EXPECT_STREQ(hostdata.text107, "T107");
    EXPECT_STREQ(conftab[0].name, "Main Board");
    EXPECT_STREQ(conftab[2].name, "Conf 2");
    const confrec& c = conftab[1];
    EXPECT_EQ(c.flag1, 1);  // -1
    EXPECT_EQ(c.flag2, 0);
    EXPECT_EQ(c.flag4, 0);  // 1 is not a flag set
    EXPECT_EQ(c.flag5, 1);  // 65535
    EXPECT_EQ(c.skipupload, 0);
    EXPECT_EQ(c.number1, -2);
    // 70000 - 65536 leaves 4464; in the next field, 300 - 256 leaves 44.
    EXPECT_EQ(c.number2, static_cast<int16_t>(70000 & 0xFFFF));
    EXPECT_EQ(c.number3, 300 & 0xFF);
    EXPECT_EQ(c.pubupsort, 2);
    EXPECT_STREQ(c.privupdir, "C:\\PRIV\\");
    EXPECT_STREQ(c.text11, "text11");
    EXPECT_STREQ(c.dirlstpath, "DIR1.LST");
}

// Only the low 16 bits count, and all of them must be ones. 131071 is 0x1FFFF and -65537 ends in
// 0xFFFF as well, so both set the flag, while a plain 1 does not.
TEST_F(datafile, FlagsAreSetOnlyByAllOnes) {
    struct flagcase {
        const char* line;
        uint8_t flag;
    };
    const flagcase cases[] = {{"-1", 1}, {"65535", 1}, {"1", 0},      {"0", 0},
                              {"", 0},   {"yes", 0},   {"131071", 1}, {"-65537", 1}};
    for (const auto& fc : cases) {
        confblock b = conferences(1)[0];
        datfile dat;
        writefile("tolvane.dat", dat.text());
        std::string text = b.text();
        // The first "-1" on a line of its own is the line after the conference name. The +2 steps
        // over the line end before it and the length 2 covers just the digits and sign, so the
        // other lines keep their places.
        text.replace(text.find("\r\n-1\r\n") + 2, 2, fc.line);
        writefile("CNAMES", text);
        ASSERT_EQ(readdatafile("14.", 1), 0);
        EXPECT_EQ(conftab[0].flag1, fc.flag) << fc.line;
    }
}

TEST_F(datafile, HighestConferenceIsCappedAtForty) {
    struct highcase {
        const char* line;
        int blocks;
        uint8_t highconf;
    };
    const highcase cases[] = {
        {"45", 45, 40}, {"300", 45, 40},            // 300 keeps its low 8 bits, 44
        {"256", 3, 0},  {"10", 6, 5},               // CNAMES shorter than the data file says
        {"-1", 41, 40}, {"1234567890123", 41, 21},  // 123456789: low 8 bits 21
        {"junk", 3, 0},
    };
    // Three limits apply in turn: the low 8 bits of the number, the cap of 40, and the blocks
    // CNAMES really holds. "-1" becomes 255 and is capped to 40, "256" becomes 0, and "10" with
    // six blocks ends at 5 because counting starts at 0.
    for (const auto& hc : cases) {
        writefile("tolvane.dat", datfile(hc.line).text());
        writefile("CNAMES", cnames(conferences(hc.blocks)));
        ASSERT_EQ(readdatafile("14.", 1), 0) << hc.line;
        EXPECT_EQ(highconf, hc.highconf) << hc.line;
        // Looks at the last entry by name, so that a right count over wrongly placed blocks would
        // still fail.
        EXPECT_STREQ(conftab[highconf].name,
                     highconf == 0 ? "Main Board" : ("Conf " + std::to_string(highconf)).c_str());
    }
}

TEST_F(datafile, ShortConferenceFiles) {
    // The data file promises conferences up to 5, but none of the cases holds more than one block,
    // so highconf must fall to 0.
    writefile("tolvane.dat", datfile("5").text());
    struct shortcase {
        std::string cnames;
        const char* firstpath;
    };
    const shortcase cases[] = {
        {"", ""},
        {"\x1A"
         "Main Board\r\n",
         ""},  // Ctrl-Z ends the file before the first name
        {"Main Board\r\n-1\r\n", ""},
        {"\r\n0\r\n0\r\n0\r\n", ""},  // a blank first name is the main board
        {cnames(conferences(1)), "DIR0.LST"},
    };
    for (const auto& sc : cases) {
        writefile("CNAMES", sc.cnames);
        ASSERT_EQ(readdatafile("14.", 1), 0);
        EXPECT_EQ(highconf, 0);
        // The main board gets its name even when CNAMES is empty or its first line is blank.
        EXPECT_STREQ(conftab[0].name, "Main Board");
        EXPECT_STREQ(conftab[0].dirlstpath, sc.firstpath);
    }
}

TEST_F(datafile, DataFileCutShort) {
    const std::string full = datfile("3").text();
    size_t cut = 0;
    for (int line = 0; line < 40; ++line) cut = full.find("\r\n", cut) + 2;
    writefile("tolvane.dat", full.substr(0, cut + 3));  // 40 lines and part of one
    writefile("CNAMES", cnames(conferences(4)));
    ASSERT_EQ(readdatafile("14.", 1), 0);
    EXPECT_EQ(highconf, 0);  // line 108 was never reached
    EXPECT_STREQ(hostdata.cnamespath(), "CNAMES");
    EXPECT_STREQ(hostdata.text107, "");

    writefile("tolvane.dat", std::string(VERSION_LINE));
    headlesskeys({KEY_ESCAPE});  // no CNAMES path at all: the prompt asks for one
    ASSERT_EQ(readdatafile("14.", 1), 0);
    EXPECT_TRUE(shown("Unable to open the Conference Data File"));
    EXPECT_EQ(highconf, 0);
    // With no CNAMES opened, even the main board's name stays empty, unlike the case of an empty
    // CNAMES file.
    EXPECT_STREQ(conftab[0].name, "");
}

TEST_F(datafile, LongLinesAreCutAndDoNotShiftTheValues) {
    datfile dat("1");
    dat.lines[2] = std::string(5000, 'x');
    dat.lines[30] = std::string(2047, 'y');
    writefile("tolvane.dat", dat.text());
    std::vector<confblock> blocks = conferences(2);
    blocks[1].name = "A very long conference name";
    blocks[1].dirlstpath = std::string(3000, 'D');
    writefile("CNAMES", cnames(blocks));
    ASSERT_EQ(readdatafile("14.", 1), 0);
    EXPECT_EQ(std::string(hostdata.line2), std::string(15, 'x'));
    EXPECT_STREQ(hostdata.cnamespath(), "CNAMES");
    ASSERT_EQ(highconf, 1);
    // The name field keeps 13 characters and the path field 32, each with a terminator behind.
    EXPECT_STREQ(conftab[1].name, "A very long c");
    EXPECT_EQ(std::string(conftab[1].dirlstpath), std::string(32, 'D'));
    // Two lines after the 3000 characters; it stays empty only if none of them spilled over.
    EXPECT_STREQ(conftab[1].dlpathfile, "");
}

TEST_F(datafile, WrongVersionEndsTheProgram) {
    datfile dat;
    // Only the number differs from the accepted line, so the "14." that endingtext passes is not
    // found in it.
    dat.lines[1] = "*** Tolvane Version 12.0 data file ***";
    writefile("tolvane.dat", dat.text());
    const std::string text = endingtext();
    EXPECT_NE(text.find("Tolvane Data : *** Tolvane Version 12.0 data file ***\n"
                        "Searching for: 14.\nRun TLVSetup to convert.\n"),
              std::string::npos)
        << text;
}

// The first line comes from the file: it must not reach the terminal as escape sequences
// (window title, clipboard, clearing the screen).
TEST_F(datafile, AHostileVersionLineIsPrintedAsGlyphs) {
    datfile dat;
    dat.lines[1] = "\x1b]0;PWNED\x07\x1b]52;c;ZXZpbA==\x07\x1b[2J";
    writefile("tolvane.dat", dat.text());
    const std::string text = endingtext();
    EXPECT_NE(text.find("Tolvane Data : "), std::string::npos) << text;
    // The printable part must survive, so dropping the whole line would not pass; only the escape
    // and bell bytes must be gone.
    EXPECT_NE(text.find("PWNED"), std::string::npos) << text;
    EXPECT_EQ(text.find_first_of("\x1b\x07"), std::string::npos) << text;
}

TEST_F(datafile, UnreadableDataFileEndsTheProgramWithItsError) {
    // Opening a directory as the data file fails for root too, which taking away the read
    // permission would not ensure.
    std::filesystem::create_directory(pathof("tolvane.dat"));
    const std::string text = endingtext("unable to open: Permission denied");
    // The expected text includes a source file name and line number, so it must be kept in step
    // with what the reader reports.
    EXPECT_NE(text.find("FILE: datafile.cpp, LINE: 276\n(tolvane.dat) "), std::string::npos)
        << text;
}

TEST_F(datafile, FirstConferenceMustBeTheMainBoard) {
    writefile("tolvane.dat", datfile("1").text());
    std::vector<confblock> blocks = conferences(2);
    // Differs from the accepted name in case alone, so the comparison must be case-sensitive.
    blocks[0].name = "MAIN BOARD";
    writefile("CNAMES", cnames(blocks));
    const std::string text = endingtext();
    EXPECT_NE(text.find("TOLVANE.DAT is formatted for v14.0 however CNAMES is not!\nAborting..."),
              std::string::npos)
        << text;
}

TEST_F(datafile, MissingConferenceFileAsksForAnother) {
    writefile("tolvane.dat", datfile("3").text());
    headlesskeys({KEY_ESCAPE});
    // Giving up at the prompt is no failure: the call returns 0 and the host counts as loaded,
    // with the main board alone.
    ASSERT_EQ(readdatafile("14.", 1), 0);
    EXPECT_TRUE(hostloaded);
    EXPECT_EQ(highconf, 0);
    // Given up: no CNAMES was read, so the main board's record stays zero-filled.
    const confrec zero{};
    EXPECT_EQ(std::memcmp(&conftab[0], &zero, sizeof zero), 0);
    const std::string box = screentext();
    EXPECT_EQ(box.find("Unable to open"), std::string::npos);  // the window area is cleared

    writefile("SUB/NAMES.TXT", cnames(conferences(2)));
    // Ten Deletes are more than the six characters of the offered "CNAMES", so the typed path
    // starts in an empty field.
    headlesskeys(std::vector<uint16_t>(10, KEY_DELETE));
    headlesstext("SUB\\NAMES.TXT\n");
    ASSERT_EQ(readdatafile("14.", 1), 0);
    EXPECT_EQ(highconf, 1);
    EXPECT_STREQ(hostdata.cnamespath(), "SUB\\NAMES.TXT");
}

// Without a terminal the prompt is answered with Esc at once: the log names the file the
// run went without, and the exit code tells.
TEST_F(datafile, MissingConferenceFileWithoutTerminalIsLogged) {
    writefile("tolvane.dat", datfile("3").text());
    // A global that may hold a value from before; cleared so that the 1 checked below comes from
    // this run.
    exitcode = 0;
    consoleclose();
    ASSERT_EQ(consoleopen(consolekind::batch), 0);
    // Capturing begins after the switch to the batch console, so the text compared is the reader's
    // alone.
    testing::internal::CaptureStdout();
    ASSERT_EQ(readdatafile("14.", 1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Unable to open the Conference Data File\nCNAMES\n");
    EXPECT_EQ(highconf, 0);
    EXPECT_EQ(exitcode, 1);
}

// The path offered at the CNAMES prompt is replaced by the first character typed.
TEST_F(datafile, TheCnamesPromptReplacesTheOfferedPath) {
    writefile("tolvane.dat", datfile("1").text());
    writefile("N.TXT", cnames(conferences(2)));
    // No Deletes are sent here: were the text added to the offered path, N.TXT would not be
    // opened.
    headlesstext("N.TXT\n");
    ASSERT_EQ(readdatafile("14.", 1), 0);
    EXPECT_STREQ(hostdata.cnamespath(), "N.TXT");
    EXPECT_EQ(highconf, 1);
}

TEST_F(datafile, RandomBytesAreReadWithinTheFields) {
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(4711);
    auto noise = [&](size_t n, bool lineends) {
        std::string bytes(n, '\0');
        for (char& b : bytes) {
            b = static_cast<char>(random());
            // Bytes that would end a line or the file are replaced here, so each filler line stays
            // one line. With lineends set, they are kept and about one byte in eight is turned
            // into a carriage return, which gives many short lines.
            if (!lineends && (b == '\r' || b == '\n' || b == '\x1A')) b = 'q';
            if (lineends && random() % 8 == 0) b = '\r';
        }
        return bytes;
    };
    for (int round = 0; round < 30; ++round) {
        std::string dat = std::string(VERSION_LINE) + "\r\n";
        for (int line = 2; line <= 30; ++line) dat += noise(random() % 40, false) + "\r\n";
        dat += "CNAMES\r\n" + noise(random() % 3000, true);
        writefile("tolvane.dat", dat);
        // The real first name is needed because a wrong one ends the program.
        writefile("CNAMES", "Main Board\r\n" + noise(random() % 20000, true));
        ASSERT_EQ(readdatafile("14.", 1), 0);
        ASSERT_LE(highconf, MAXCONF);
        for (int c = 0; c <= highconf; ++c) {
            // strnlen stops at the field size, so a smaller result proves there is a terminator
            // inside the field.
            ASSERT_LT(strnlen(conftab[c].name, 14), 14u);
            ASSERT_LT(strnlen(conftab[c].dirlstpath, 33), 33u);
            ASSERT_LT(strnlen(conftab[c].dlpathfile, 33), 33u);
        }
    }
}

}  // namespace
