// Question forms: static tables of question records, edited field by field, with
// validation routines called before (phase 1) and after (phase 0) each question.
#pragma once

#include <cstddef>
#include <cstdint>

using questcheck = int16_t (*)(int16_t phase);

// A question record. In memory only, so its pointers are native ones.
struct quest {
    char type;             // B C D I L S U Y
    const uint8_t* chars;  // allowed characters
    uint16_t help;
    uint8_t col;  // column of the label
    uint8_t row;
    uint8_t width;
    uint8_t clear;  // nonzero: the first key typed replaces the field
    const char* label;
    char* buffer;      // width + 1 bytes, set by initquest
    void* variable;    // null for a label-only line
    questcheck check;  // null for none
};

extern quest* formq;  // the question whose validation routine is running

void initquest(quest* form, int count);
void freequest(quest* form, int count);
void initvar(char type, const void* variable, int width, char* buffer);
void showform(quest* form, int last, const char* title1, const char* title2, int clear);
void formstore(quest* form, int last);
void showfield(int col, quest* question);
void normdate(char* text);
int askquest(quest* form, int last, int first, const char* title1, const char* title2, int step,
             int clear);

void* zalloc(size_t size);  // zeroed block, or null after telling the operator
