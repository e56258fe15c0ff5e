// The "Process DIR Files" screen: what the apply step is to do with the files.
#pragma once

// The answer to "Perform operation (Move/Rename/Delete) on marked files": Y, N or A.
extern char performans;

// Ask the three questions for a listing whose attached subdirectory is `subdir`; leaves
// performans, dupcheckflag and the working defaults' colorize set, and keystate KS_ESC
// when the operator left with Esc.
void processask(const char* subdir);
