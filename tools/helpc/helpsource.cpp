/*
 * Turns the help source into topics, one line at a time. Each line is sorted by its prefix into a
 * handler that adds to the last topic or its last page, so the end of the topics vector is the
 * parser's current position. A set of used help numbers catches clashes between topics and the
 * extra pages of other topics. The first failure ends the parse with its reason in the error text,
 * and topics read before it stay in the caller's vector. Trailing blanks and the body limit are
 * dealt with only after the last line.
 */
#include "helpsource.h"

#include <cstdlib>
#include <set>
#include <sstream>

namespace {

constexpr int HELP_FIRST = 2;  // number 1's index slot holds the signature
constexpr int HELP_LAST = 9999;

struct parser {
    std::vector<helptopic>& topics;
    std::string& error;
    int lineno = 0;
    std::set<int> used;

    bool fail(const std::string& why) {
        error = "line " + std::to_string(lineno) + ": " + why;
        return false;
    }

    // The pointer goes into the vectors and is valid only until the next topic or page is added.
    helppage* page() {
        if (topics.empty() || topics.back().pages.empty()) return nullptr;
        return &topics.back().pages.back();
    }

    bool topic(const std::string& rest) {
        std::istringstream in(rest);
        int number = 0;
        if (!(in >> number) || number < HELP_FIRST || number > HELP_LAST) {
            return fail("a topic needs a help number from 2 to 9999");
        }
        std::string title;
        std::getline(in >> std::ws, title);
        if (title.size() > HELP_TITLE_MAX) return fail("title longer than 40 characters");
        topics.push_back({number, title, {helppage{}}});
        return claim(number);
    }

    bool claim(int number) {
        if (number > HELP_LAST) return fail("help number above 9999");
        if (!used.insert(number).second) {
            return fail("help number " + std::to_string(number) + " is already used");
        }
        return true;
    }

    bool nextpage() {
        if (topics.empty()) return fail("@page before the first @topic");
        helptopic& current = topics.back();
        current.pages.push_back({});
        // A further page takes the number after the page before it: in topic 331 the second page
        // claims 331 + 2 - 1 = 332.
        return claim(current.number + static_cast<int>(current.pages.size()) - 1);
    }

    bool heading(const std::string& text) {
        helppage* current = page();
        if (current == nullptr) return fail("a heading outside a topic");
        if (text.size() > HELP_LINE_MAX) return fail("heading longer than 65 characters");
        current->heading = text;
        return true;
    }

    bool body(const std::string& text) {
        helppage* current = page();
        if (current == nullptr) {
            // Blank lines before the first topic are allowed; other text there is an error.
            if (text.empty()) return true;
            return fail("text outside a topic");
        }
        if (text.size() > HELP_LINE_MAX) return fail("line longer than 65 characters");
        current->body.push_back(text);
        return true;
    }

    bool line(std::string text) {
        // getline splits at LF only, so the CR of a DOS line end must go before the @page
        // comparison and the length checks.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.rfind("#", 0) == 0) return true;
        if (text.rfind("@topic", 0) == 0) return topic(text.substr(6));
        if (text == "@page") return nextpage();
        if (text.rfind("= ", 0) == 0) return heading(text.substr(2));
        return body(text);
    }

    bool finish() {
        // Blanks are dropped before counting, so ten lines followed by blank ones still fit.
        for (helptopic& t : topics) {
            for (helppage& p : t.pages) {
                while (!p.body.empty() && p.body.back().empty()) p.body.pop_back();
                if (p.body.size() > HELP_BODY_MAX) {
                    error = "topic " + std::to_string(t.number) + ": a page has more than " +
                            std::to_string(HELP_BODY_MAX) + " lines";
                    return false;
                }
            }
        }
        return true;
    }
};

}  // namespace

bool parsehelp(const std::string& text, std::vector<helptopic>& topics, std::string& error) {
    parser p{topics, error, 0, {}};
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        ++p.lineno;
        if (!p.line(line)) return false;
    }
    return p.finish();
}
