/*
 * Builds the web page piece by piece while the listings are walked. One state object, page,
 * carries everything between the calls: webbegin clears it, webadd writes a listing's section and
 * remembers its heading and count, and webend adds the contents list and the footer from what was
 * remembered, then the script. The file and the page buffer come into being at the first webadd.
 * Once givenup is set, later listings are passed over until the state is reset.
 */
#include "listops/webpage.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fileio/checked.h"
#include "hostcfg/datafile.h"
#include "kit/msgbox.h"
#include "listops/webassets.h"
#include "listops/weblisting.h"
#include "listops/webout.h"
#include "listops/webtext.h"
#include "platform/dos.h"
#include "platform/memory.h"

const char* const WEBFILES_NAME = "TLVFILES.HTM";

namespace {

// The page buffer, the block that a listing is read into and the text lines it holds back.
constexpr uint64_t PAGE_MEMORY =
    webout::CAPACITY + WEBLINE_MAX + WEBHELD_MAX + webtextroom(WEBLINE_MAX);

struct section {
    uint8_t conf;
    uint16_t dir;
    std::string heading;  // in its page form
    unsigned long files;
};

struct pagestate {
    int handle = -1;
    std::unique_ptr<webout> out;
    bool givenup = false;
    bool memory = false;  // PAGE_MEMORY taken
    int openconf = -1;    // the conference whose section is open
    std::vector<section> sections;
    unsigned long files = 0;
};

pagestate page;

std::string hosttext(const char* text) {
    std::string out;
    webtext(text, out);
    return out;
}

// The board's name: line 2 of tolvane.dat, trailing blanks removed.
std::string boardname() {
    std::string name = hostdata.line2;
    // For a name of blanks only, find_last_not_of gives npos, npos + 1 wraps to 0 and the whole
    // name is erased; the title and footer then leave the name out.
    name.erase(name.find_last_not_of(' ') + 1);
    return hosttext(name.c_str());
}

std::string fileswords(unsigned long n) {
    return std::to_string(n) + (n == 1 ? " file" : " files");
}

// Used for the section's id and for its link in the contents, which the script matches to each
// other: conference 2, DIR 5 gives c2-d5.
std::string anchor(uint8_t conf, uint16_t dir) {
    return "c" + std::to_string(conf) + "-d" + std::to_string(dir);
}

void writehead() {
    const std::string board = boardname();
    const std::string title = board.empty() ? "Files" : board + ": files";
    std::string head =
        "<!DOCTYPE html>\n<html lang=en>\n<head>\n<meta charset=utf-8>\n"
        "<meta name=viewport content=\"width=device-width, initial-scale=1\">\n<title>";
    head += title + "</title>\n<style>" + webstyle() + "</style>\n</head>\n<body>\n";
    head += "<header>\n<h1>" + title + "</h1>\n";
    head +=
        "<p id=filter hidden><label>Find <input type=search id=q autocomplete=off "
        "placeholder=\"name or description\"></label> <span id=shown class=count></span></p>\n"
        "</header>\n<main>\n";
    page.out->text(head);
}

// The page is made when the first listing comes, so that a run without listings leaves
// an older page as it was, as it leaves an older TLVFILES.LST.
bool create() {
    if (!memtake(PAGE_MEMORY)) {
        msgalert("Insufficient memory to write", WEBFILES_NAME);
        return false;
    }
    page.memory = true;
    page.handle = chkcreate(WEBFILES_NAME, OPEN_WRITE | SHARE_DENYALL | OPEN_OWNFILE, 0);
    if (page.handle < 0) return false;
    const int handle = page.handle;
    page.out = std::make_unique<webout>([handle](const char* data, size_t n) {
        return chkwrite(handle, data, static_cast<unsigned>(n)) == 0;
    });
    writehead();
    return true;
}

void openconference(uint8_t conf) {
    // Only the conference opened last is compared, so the listings of one conference must come one
    // after another; a return to an earlier one would open a second section with the same id.
    if (page.openconf == conf) return;
    if (page.openconf >= 0) page.out->text("</section>\n");
    page.openconf = conf;
    const std::string c = std::to_string(conf);
    page.out->text("<section class=conf id=c" + c + ">\n<h2>" + hosttext(conftab[conf].name) +
                   "</h2>\n");
}

void writecontents() {
    std::string toc = "<nav id=toc>\n<h2>Contents</h2>\n<ul>\n";
    // No conference has the number -1, so the first section opens an item even for conference 0.
    // The closing tags after the loop count on at least one section: the webadd that creates the
    // page also adds one.
    int conf = -1;
    for (const section& s : page.sections) {
        if (s.conf != conf) {
            if (conf >= 0) toc += "</ul></li>\n";
            conf = s.conf;
            toc += "<li><a href=\"#c" + std::to_string(conf) + "\">" +
                   hosttext(conftab[conf].name) + "</a>\n<ul>\n";
        }
        toc += "<li><a href=\"#" + anchor(s.conf, s.dir) + "\">" + s.heading +
               "</a> <span class=count>" + fileswords(s.files) + "</span></li>\n";
    }
    toc += "</ul></li>\n</ul>\n</nav>\n";
    page.out->text(toc);
}

void writefooter() {
    dosdatetime now{};
    dosgetdatetime(&now);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", now.year % 10000, now.month % 100,
                  now.day % 100);
    std::string footer = "<footer>\n<p>";
    const std::string board = boardname();
    if (!board.empty()) footer += board + " &middot; ";
    footer += fileswords(page.files) + " &middot; listed <time datetime=" + date + ">" + date +
              "</time></p>\n</footer>\n";
    page.out->text(footer);
}

void release() {
    // Must come before the reset, which clears the flag. Memory taken by a create that then failed
    // to open the file is given back here too.
    if (page.memory) memgive(PAGE_MEMORY);
    page = pagestate{};
}

}  // namespace

void webbegin() {
    release();
}

bool webadd(int in, uint8_t conf, uint16_t dir, const char* descr) {
    if (page.givenup || (page.out == nullptr && !create())) {
        // Keeps create from being tried, and its message shown, again for every further listing.
        page.givenup = true;
        return true;
    }
    openconference(conf);
    section s{conf, dir, descr[0] != '\0' ? hosttext(descr) : "DIR " + std::to_string(dir), 0};
    const std::string id = anchor(conf, dir);
    page.out->text("<section class=dir id=" + id + ">\n<h3>" + s.heading + "</h3>\n<pre>");
    weblisting lines(*page.out);
    // A read given up ends the listing's block there.
    const bool read = readweblisting(in, lines);
    lines.finish();
    s.files = lines.entries();
    // The count is known only once the listing has been written, so it follows the pre, and the
    // style sheet shows it above. data-files holds the bare number for the script.
    page.out->text("</pre>\n<p class=count data-files=" + std::to_string(s.files) + ">" +
                   fileswords(s.files) + "</p>\n</section>\n");
    page.files += s.files;
    page.sections.push_back(std::move(s));
    // A write fails only when the buffer is handed over, so the bytes lost may belong to an
    // earlier listing.
    if (page.out->failed()) page.givenup = true;
    return read;
}

bool webend() {
    bool written = false;
    if (page.out != nullptr && !page.givenup) {
        page.out->text("</section>\n</main>\n");
        writecontents();
        writefooter();
        page.out->text(std::string("<script>") + WEBSCRIPT + "</script>\n</body>\n</html>\n");
        written = page.out->flush() && chkclose(page.handle) == 0;
        page.handle = -1;
    }
    // A page given up after its creation gives way to the older one.
    if (page.handle >= 0) dosdiscard(page.handle);
    release();
    return written;
}
