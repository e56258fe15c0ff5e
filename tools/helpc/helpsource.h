// The readable help source: topics of one or more pages, each page a heading and up to
// ten body lines.
//
//   # a comment line
//   @topic 331 Edit DIR Files      topic at help number 331 with its title
//   = Choosing a listing to edit   the heading of the page
//   body line                      up to ten per page, blank lines count
//   @page                          the next page of the topic (help number 332)
//
// Trailing blank lines of a page are dropped.
#pragma once

#include <string>
#include <vector>

constexpr size_t HELP_TITLE_MAX = 40;
constexpr size_t HELP_LINE_MAX = 65;
constexpr size_t HELP_BODY_MAX = 10;

struct helppage {
    std::string heading;
    std::vector<std::string> body;
};

struct helptopic {
    int number = 0;  // help number of the first page
    std::string title;
    std::vector<helppage> pages;
};

// Parses the source text; on an error returns false with "line N: why" in `error`.
bool parsehelp(const std::string& text, std::vector<helptopic>& topics, std::string& error);
