// The colorized copy of a listing: ANSI colour sequences from PC text attributes.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t COLORSEQ_MAX = 32;    // the longest sequence colorseq builds, with its NUL
constexpr size_t COLORLINE_MAX = 150;  // one formatted colorized line

// Forget the colour state (both halves unknown); done at the start of every colorized file.
void colorreset();

// The colour state that colorseq moves on, to set it back to where a known sequence leads.
struct colorstate {
    uint8_t bg;
    uint8_t fg;

    bool operator==(const colorstate&) const = default;
};
colorstate colorcurrent();
void colorrestore(colorstate state);

// The shortest ANSI sequence that moves the colour state to `attr`, in `out` (at least
// COLORSEQ_MAX bytes); empty when nothing changes. `reset` is set for the first sequence
// of a line. Backgrounds 8-15 use the digit of (bg AND 7). Returns `out`.
char* colorseq(unsigned attr, char* out, bool reset);

struct bfile;
struct fileentry;

// Start a colorized file: the header flag set (text lines before the first entry or
// secondary line take the header colour) and the colour state forgotten.
void colorfilestart();

// The colorized line of `rec`, CR LF included, into `out` (COLORLINE_MAX bytes), in the
// colorizer colours of the defaults. Returns `out`.
char* colorformat(const fileentry* rec, char* out);

// colorformat, appended to `out` (bputs): the line formatter of the colorized copy. A
// LINE_MORE record goes onto the line before it, as plainline puts it there.
// 0, or -1 when the write failed.
int colorline(bfile* out, const fileentry* rec);

// The bytes that end every colorized file.
extern const char* const COLORFILE_END;
