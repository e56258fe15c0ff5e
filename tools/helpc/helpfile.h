// The binary help file: signature, index slots of 6 bytes per help number, 41-byte topic
// titles, and page records of a 4-byte header and 792 bytes of text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "helpsource.h"

constexpr size_t HELP_SLOT_SIZE = 6;
constexpr size_t HELP_TITLE_SIZE = 41;
constexpr size_t HELP_PAGE_HEADER = 4;
constexpr size_t HELP_PAGE_TEXT = 792;
constexpr size_t HELP_PAGE_SIZE = HELP_PAGE_HEADER + HELP_PAGE_TEXT;

// Index, titles and pages as one file image. Help numbers between the topics that have
// no page of their own point to a page saying so. False with `error` when the titles do
// not fit the signed 16-bit offsets of the index.
bool buildhelp(const std::vector<helptopic>& topics, std::vector<uint8_t>& image,
               std::string& error);
