/*
 * Checks the splitting of semicolon lists, keyword lookup by four characters and the number behind
 * a colon. nexttoken keeps its place between calls: the first call passes the text and later ones
 * pass null, so the text must stay alive and writable until the last token.
 */
#include "frame/tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Taken by value, because nexttoken writes into the text and the cases are literals.
std::vector<std::string> alltokens(std::string text) {
    std::vector<std::string> tokens;
    for (char* t = nexttoken(text.data()); t != nullptr; t = nexttoken(nullptr)) {
        tokens.emplace_back(t);
    }
    return tokens;
}

}  // namespace

TEST(nexttoken, SplitsAtSemicolonsAndEnds) {
    const struct {
        const char* text;
        std::vector<std::string> tokens;
    } cases[] = {
        {"COLO;SORT", {"COLO", "SORT"}}, {"COLO", {"COLO"}}, {"COLO;", {"COLO"}},
        {";;A;;B;", {"A", "B"}},         {"", {}},           {";", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(alltokens(c.text), c.tokens) << c.text;
}

TEST(nexttoken, OverwritesTheSemicolonAndContinuesAfterIt) {
    char text[] = "LIST;X;Y";
    char* first = nexttoken(text);
    EXPECT_STREQ(first, "LIST");
    EXPECT_EQ(text[4], '\0');
    EXPECT_STREQ(nexttoken(nullptr), "X");
    EXPECT_STREQ(nexttoken(nullptr), "Y");
    EXPECT_EQ(nexttoken(nullptr), nullptr);
    // Asking again after the end must still give null.
    EXPECT_EQ(nexttoken(nullptr), nullptr);
}

TEST(kwmatch, OnlyTheFirstFourCharactersCount) {
    const struct {
        const char* word;
        int index;
    } cases[] = {
        {"COLO", 1}, {"COLORIZE", 1}, {"LIST", 2}, {"SCAN", 3}, {"SCANNER", 3},
        {"LIS", 0},  {"", 0},         {"RETR", 0}, {"colo", 0}, {"XCOLO", 0},
    };
    // The result is the 1-based place of the four-character group: "SCANNER" counts as "SCAN", the
    // third; 0 means no match.
    for (const auto& c : cases) EXPECT_EQ(kwmatch(c.word, "COLOLISTSCAN"), c.index) << c.word;
    EXPECT_EQ(kwmatch("RETRY:5", "RETR"), 1);
}

TEST(argnum, NumberAfterTheFirstColon) {
    const struct {
        const char* text;
        int16_t value;
    } cases[] = {
        {"RETRY:2", 2},   {"RETRY", 0},      {"RETRY:", 0},    {"RETRY: 12", 12},
        {"RETRY:-4", -4}, {"RETRY:7x:9", 7}, {"RETRY:abc", 0}, {"RETRY:70000", 4464},
        {"A:B:3", 0},     {"RETRY:+15", 15},
    };
    // Values wrap to 16 bits: 70000 - 65536 = 4464.
    for (const auto& c : cases) EXPECT_EQ(argnum(c.text), c.value) << c.text;
}
