// DUPECONT.RPT is CP437 with CR LF lines, as the host's own text files: Linux names are
// turned from UTF-8 into CP437, and no control byte of a name or of a listing line can
// break a line or reach a viewer as a control sequence.
#pragma once

#include <string>

// A Linux name in CP437: "?" for a character CP437 lacks, a byte that is no UTF-8, and
// a control character.
std::string cp437name(const std::string& utf8);

// A CP437 text with each control byte (00h-1Fh, 7Fh) as "?".
std::string printable(const std::string& cp437);
