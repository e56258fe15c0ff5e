/*
 * Writes the results of the content pass as a text report: a head, the groups of equal files with
 * their links and listing lines, the totals, the unread files and the unseen ones. All text goes
 * through reportfile, which remembers the first failed write, so the section code needs no checks
 * and writecontentreport tests once at the end. File numbers in the outcome are looked up in the
 * walk, so the two must belong together.
 */
#include "contentscan/contentreport.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "contentscan/reporttext.h"
#include "fileio/bfile.h"
#include "platform/dos.h"
#include "platform/dos_names.h"

const char* const CONTENTREPORT_NAME = "DUPECONT.RPT";

namespace {

class reportfile {
  public:
    explicit reportfile(bfile* f) : file(f) {}

    void put(const std::string& text) {
        // After a failure nothing more is written, and the first error code is kept.
        if (failed == 0) failed = bputs(text.c_str(), file);
    }

    void printf(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        // Formatted text is cut at 255 characters; put takes strings of any length.
        char text[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        put(text);
    }

    int failed = 0;

  private:
    bfile* file;
};

void heading(reportfile& out, const char* title) {
    // The underline is made as long as the title.
    out.put(std::string("\r\n\r\n") + title + "\r\n" + std::string(std::strlen(title), '-') +
            "\r\n");
}

void namedby(reportfile& out, const std::string& dosname, const entrylines& listed) {
    const auto at = listed.find(dosname);
    // A name missing from the map and a name with no lines are treated alike.
    if (at == listed.end() || at->second.empty()) {
        out.put("    not listed\r\n");
        return;
    }
    for (const std::string& line : at->second) out.put("    " + printable(line) + "\r\n");
}

// The names of a file after its first: links to it.
using linknames = std::map<uint32_t, std::vector<uint32_t>>;

// Prints a group's files in walk order, each followed by its listing lines and then by its other
// names. Links are not counted in the number of files or the wasted bytes, since they take no room
// of their own.
void groupblock(reportfile& out, const contentwalk& walk, const linknames& links,
                const equalgroup& group, const entrylines& listed) {
    out.printf("Size %" PRIu64 " bytes, %zu files, %" PRIu64 " bytes in the extra copies\r\n",
               group.size, group.files.size(), wastedby(group));
    for (uint32_t file : group.files) {
        out.put(dospathof(walk, walk.files[file]) + "\r\n");
        namedby(out, dosuppername(walk.files[file].name), listed);
        const auto more = links.find(file);
        if (more == links.end()) continue;
        for (uint32_t name : more->second) {
            out.put(dospathof(walk, walk.files[name]) +
                    "  (a link to the same file as the one above)\r\n");
            namedby(out, dosuppername(walk.files[name].name), listed);
        }
    }
    out.put("\r\n");
}

void totals(reportfile& out, const contentoutcome& outcome) {
    const grouptotals t = totalsof(outcome.groups);
    out.printf("Groups of equal files:        %zu\r\n", t.groups);
    out.printf("Files in these groups:        %zu\r\n", t.files);
    out.printf("Bytes the extra copies take:  %" PRIu64 "\r\n", t.wasted);
}

}  // namespace

int writecontentreport(const char* scanconfs, const contentwalk& walk,
                       const contentoutcome& outcome, const entrylines& listed) {
    bfile file{};
    if (chkbopen(CONTENTREPORT_NAME, OPEN_WRITE | SHARE_DENYALL | OPEN_OWNFILE, &file) != 0)
        return -1;
    reportfile out(&file);
    out.printf(
        "%19.19sTolvane Duplicate File Contents Analysis\r\n"
        "%19.19s----------------------------------------\r\n",
        "", "");
    // The empty string padded to 30 columns matches the 30 characters of the label below, so the M
    // stands above the first character of `scanconfs`.
    out.printf(
        "\r\n%30.30sM123456789012345678901234567890123456789\r\n"
        "Conferences Included in Scan: %s\r\n",
        "", scanconfs);
    if (outcome.stopped)
        out.put(
            "\r\nINCOMPLETE: the comparison was stopped with ESC; files of the sizes it had not\r\n"
            "reached yet were not compared.\r\n");

    heading(out, "Files with equal contents");
    linknames links;
    // A first name points to itself and is skipped. With firstname 0, 1, 0 the map holds only 0
    // with the link 2.
    for (uint32_t name = 0; name < outcome.firstname.size(); ++name)
        if (outcome.firstname[name] != name) links[outcome.firstname[name]].push_back(name);
    for (const equalgroup& group : outcome.groups) groupblock(out, walk, links, group, listed);
    totals(out, outcome);

    // The heading is printed even when the list under it is empty, as with the other sections.
    heading(out, "Files that could not be read");
    for (uint32_t file : outcome.unread)
        out.printf("%12" PRIu64 "  %s\r\n", walk.files[file].size,
                   dospathof(walk, walk.files[file]).c_str());

    heading(out, "Files callers cannot see");
    for (const unseenfile& u : walk.unseen) {
        out.printf("%12" PRIu64 "  ", u.size);
        // The path goes through put and not through the format above, so its length is not limited
        // by the buffer there.
        out.put(cp437name(u.linuxpath));
        out.put(u.dosname.empty() ? "\r\n" : "  (two spellings of " + u.dosname + ")\r\n");
    }
    // The file is closed even after a failed write, and a failed close also makes the result -1.
    const int closed = bclose(&file);
    return out.failed != 0 || closed != 0 ? -1 : 0;
}
