// Stream files over DOS handles, for the text files written with formatted output
// (the work list). In text mode ("t" in the mode) "\n" is written as CR LF and CR LF
// reads back as "\n", and a Ctrl-Z ends the data; otherwise bytes pass unchanged.
#pragma once

#include <cstdint>

struct dosstream;

// Mode: "r", "w" or "a", optionally "+" (read and write) and "t" (text) or "b".
// "w" creates or empties the file, "a" writes at the end of its data.
// Unchecked: null with lasterror/erraction set on failure.
dosstream* streamopen(const char* name, const char* mode);

// Checked open: on failure one error window without countdown ("Opening"), no retry,
// null. Records the handle's path on success.
dosstream* chkfopen(const char* name, const char* mode);

// 0, or -1 after one error window without countdown ("Writing") when the stream's
// error indicator is set. The waiting output is written first.
int chkferror(dosstream* stream);

int streamputs(const char* text, dosstream* stream);  // 0, or -1 (indicator set)
int streamprintf(dosstream* stream, const char* format, ...)
    __attribute__((format(printf, 2, 3)));  // characters formatted, or -1
// Like fgets: a line with its "\n" (when it fits), NUL-terminated; null at the end or on
// a read failure.
char* streamgets(char* buf, int size, dosstream* stream);
int32_t streamtell(dosstream* stream);                          // byte position, or -1
int streamseek(dosstream* stream, int32_t offset, int whence);  // 0 or -1
void streamrewind(dosstream* stream);       // seek to 0 and clear the indicators
bool streamerror(const dosstream* stream);  // the error indicator
bool streameof(const dosstream* stream);
void streamclearerr(dosstream* stream);
int streamhandle(const dosstream* stream);
int streamclose(dosstream* stream);  // 0, or -1 when the waiting output or the close failed
// Checked close: chkferror, then the close; a failed close is told as chkclose tells it.
// 0 or -1.
int chkfclose(dosstream* stream);
