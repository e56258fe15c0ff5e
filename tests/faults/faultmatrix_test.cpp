// Every open, read, write, close and rename of an operation made to fail in turn, with a
// full disk, a failing disk, a read-only disk and a refused access, once and (failing
// disk) from then on. Each run must end as the retry policy says under /RETRY: recover,
// or give up with exit code 1; and every file of the board holds its old bytes or its
// complete new bytes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "faultrun.h"
#include "fileio/copy.h"
#include "fileio/progstate.h"
#include "frame/program.h"
#include "hostcfg/defaults.h"
#include "hostcfg/dirlst.h"
#include "kit/kitinit.h"
#include "listing/movefile.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/memory.h"

namespace fs = std::filesystem;

namespace {

constexpr int RETRY_SWITCH = 2;  // /RETRY:2: three quiet retries, two countdowns, abort
constexpr const char* RETRY_ARG = "/RETRY:2";
constexpr long FOREVER = 1L << 40;

// The board of the batch tests, with the program's own files present and not at their
// built-in contents, so that a reader that gave up and rewrote one would show.
void makeboard(const fs::path& dir) {
    const std::string script = "source '" FIXTURES_DIR "/batch_board.sh' && batch_board '" +
                               dir.string() + "' && batch_defaults '" + dir.string() +
                               "/TOLVANE/TLVFILER.DEF' XX 'C:\\BAK\\'";
    ASSERT_EQ(std::system(("bash -c \"" + script + "\"").c_str()), 0);
    fs::create_directories(dir / "D");
    std::ofstream(dir / "TOLVANE" / "ZADOR.CLR", std::ios::binary) << std::string(46, '\x1E');
    std::ofstream(dir / "TOLVANE" / "ZADOR.CNF", std::ios::binary)
        << "lpt2" << std::string(104, '\0');
    std::ofstream(dir / "D" / "ALPHA.ZIP", std::ios::binary) << "an older alpha";
}

void setclock() {
    dosdatetime when{};
    when.year = 2026;
    when.month = 6;
    when.day = 1;
    when.hour = 10;
    clockset(when);
}

// What a child runs: `setup` before the fault is armed, then `body`.
struct childwork {
    std::function<void()> setup;
    std::function<int()> body;
};

// The whole program as cron runs it, on the board in `board`.
childwork program(const fs::path& board, std::vector<std::string> args) {
    return {[board] {
                setenv("TLVDRIVE_C", board.c_str(), 1);
                setenv("PATH", "/NONE", 1);
                setclock();
            },
            [args] {
                std::vector<std::string> words = {"tlvfiler"};
                words.insert(words.end(), args.begin(), args.end());
                std::vector<char*> argv;
                for (std::string& w : words) argv.push_back(w.data());
                argv.push_back(nullptr);
                return tlvmain(static_cast<int>(words.size()), argv.data());
            }};
}

// One routine with the platform and the kit started as in a batch run under /RETRY:2;
// its failure, or a forced abort, is exit code 1. `prepare` runs before the fault.
childwork routine(const fs::path& board, std::function<void()> prepare, std::function<int()> step) {
    return {[board, prepare] {
                setenv("TLVDRIVE_C", board.c_str(), 1);
                setenv("TLVDRIVE_D", (board / "D").c_str(), 1);
                setenv("PATH", "/NONE", 1);
                std::string why;
                if (dosinit(why) != 0 || consoleopen(consolekind::batch) != 0) std::exit(100);
                meminit();
                setclock();
                kitinit();
                batchmode = 1;
                retrylimit = RETRY_SWITCH + 3;
                exitcode = 0;
                prepare();
            },
            [step] {
                const int result = step();
                consoleclose();
                return result != 0 || exitcode != 0 ? 1 : 0;
            }};
}

struct operation {
    const char* name;
    std::function<void(const fs::path& board)> prepare;  // changes to the fresh board
    std::function<childwork(const fs::path& board)> run;
    std::vector<std::string> reports;  // files written line by line as the work goes on
};

void PrintTo(const operation& op, std::ostream* os) {
    *os << op.name;
}

class FaultMatrix : public ::testing::TestWithParam<operation> {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tlvfaults.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        makeboard(root / "pristine");
        GetParam().prepare(root / "pristine");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // A fresh copy of the prepared board, run with the fault.
    childend runwith(const syscallfault& fault, const fs::path& board) {
        std::error_code ignored;
        fs::remove_all(board, ignored);
        fs::copy(root / "pristine", board, fs::copy_options::recursive);
        const childwork work = GetParam().run(board);
        return inchild(board / "TOLVANE", root / "log.txt", fault, work.setup, work.body);
    }

    std::string printed() const {
        std::ifstream in(root / "log.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path root;
};

// The run without a fault gives the new contents and the number of calls of each kind.
TEST_P(FaultMatrix, EveryFileOldOrNewWhateverCallFails) {
    const fs::path board = root / "board";
    const childend clean = runwith({}, board);
    ASSERT_TRUE(clean.exited);
    ASSERT_EQ(clean.code, 0) << "the run without a fault failed";
    const snapshot before = takesnapshot(root / "pristine");
    const snapshot after = takesnapshot(board);
    ASSERT_NE(before, after) << "the operation changed no file";

    const int errs[] = {ENOSPC, EACCES, EIO, EROFS};
    std::vector<syscallfault> cases;
    for (int k = 0; k < SYSCALL_KINDS; ++k) {
        const auto kind = static_cast<syscallkind>(k);
        for (long n = 1; n <= clean.calls[k]; ++n) {
            for (int err : errs) cases.push_back({kind, n, err, 1});
            cases.push_back({kind, n, EIO, FOREVER});
        }
    }
    bool anygaveup = false;
    for (const syscallfault& fault : cases) {
        const childend end = runwith(fault, board);
        anygaveup = anygaveup || end.code == 1;
        const std::string what = std::string(GetParam().name) + ", " + describe(fault);
        ASSERT_TRUE(end.exited) << what << ": killed by signal " << -end.code;
        EXPECT_TRUE(end.code == 0 || end.code == 1) << what << ": exit code " << end.code;
        // A read on a failing disk that recovers at once is retried quietly: the work gets
        // done. (Opens may be plain ones, tried once, as the start-up's are; a failed write
        // of a stream, as of the work list, shows its window once and is not retried.)
        if (fault.kind == syscallkind::read && fault.times == 1 &&
            (fault.err == EIO || fault.err == EROFS)) {
            EXPECT_EQ(end.code, 0) << what << ": a fault that one retry cures made the run fail"
                                   << "\nwhat the run printed:\n"
                                   << printed();
        }
        for (const std::string& found :
             boardfaults(before, after, takesnapshot(board), end.code, GetParam().reports))
            ADD_FAILURE() << what << ": " << found << "\nwhat the run printed:\n" << printed();
    }
    // Faults that never made a run fail would mean the calls were not reached.
    EXPECT_TRUE(anygaveup) << "no injected fault made the run give up";
}

std::vector<dirrec> dirlstrecords() {
    std::vector<dirrec> records(3);
    readdirlst(records.data(), 3, "DIR0.LST");
    std::strcpy(records[1].descr, "Renamed listing");
    records[2].sort = SORT_DATEDOWN;
    return records;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, FaultMatrix,
    ::testing::Values(
        operation{"SortColorize",
                  [](const fs::path&) {},
                  [](const fs::path& b) {
                      return program(b, {RETRY_ARG, "/COLO;SORT"});
                  },
                  {"TOLVANE/changed.lst"}},
        operation{"FilesList",
                  [](const fs::path&) {},
                  [](const fs::path& b) {
                      return program(b, {RETRY_ARG, "/LIST"});
                  },
                  {"TOLVANE/changed.lst", "TOLVANE/TLVFILES.LST", "TOLVANE/TLVFILES.HTM"}},
        operation{"Scan",
                  [](const fs::path&) {},
                  [](const fs::path& b) {
                      return program(b, {RETRY_ARG, "/SCAN"});
                  },
                  {"TOLVANE/ANALYSIS.RPT"}},
        // The content pass after the scan: a copy to find, and two files of one size.
        operation{"ScanSame",
                  [](const fs::path& b) {
                      std::ofstream(b / "DL" / "TWO" / "COPY.ZIP", std::ios::binary) << "zulu";
                  },
                  [](const fs::path& b) {
                      return program(b, {RETRY_ARG, "/SCAN;SAME"});
                  },
                  {"TOLVANE/ANALYSIS.RPT", "TOLVANE/DUPECONT.RPT"}},
        // Older layouts of TLVFILER.DEF and ZADOR.CNF are rewritten at start-up.
        operation{"StartupRewritesOlderFiles",
                  [](const fs::path& b) {
                      fs::resize_file(b / "TOLVANE" / "TLVFILER.DEF", DEFREC_OLDSIZE);
                      fs::resize_file(b / "TOLVANE" / "ZADOR.CNF", 85);
                  },
                  [](const fs::path& b) { return program(b, {RETRY_ARG}); },
                  {}},
        operation{"SaveDefaults",
                  [](const fs::path&) {},
                  [](const fs::path& b) {
                      return routine(
                          b,
                          [] {
                              std::strcpy(defpath, "TLVFILER.DEF");
                              setdefaults(&defrec);
                              std::strcpy(defrec.backupdir, "C:\\ELSEWHERE\\");
                          },
                          [] { return savedefaults(&defrec); });
                  },
                  {}},
        operation{"SaveDirlst",
                  [](const fs::path&) {},
                  [](const fs::path& b) {
                      auto records = std::make_shared<std::vector<dirrec>>();
                      return routine(
                          b, [records] { *records = dirlstrecords(); },
                          [records] { return writedirlst(records->data(), 3, "DIR0.LST"); });
                  },
                  {}},
        operation{"CopyAcrossDrives",
                  [](const fs::path&) {},
                  [](const fs::path& b) {
                      return routine(
                          b, [] {},
                          [] { return copyfile("C:\\DL\\ONE\\ALPHA.ZIP", "D:\\ALPHA.ZIP", 0); });
                  },
                  {}},
        operation{"MoveAcrossDrives",
                  [](const fs::path&) {},
                  [](const fs::path& b) {
                      return routine(
                          b, [] {},
                          [] { return movefile("C:\\DL\\ONE\\ZULU.ZIP", "D:\\ZULU.ZIP"); });
                  },
                  {}}),
    [](const ::testing::TestParamInfo<operation>& info) { return std::string(info.param.name); });

}  // namespace
