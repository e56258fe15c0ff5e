// "Undo last change": puts back what the last run recorded in the work list.
#pragma once

// What one restore did.
struct restored {
    int listings = 0;  // listings copied back from their backups or removed again
    int files = 0;     // files moved back, copies removed, dates put back
    int left = 0;      // records acted on by nobody: the file is not what the run left
};

void undolast();            // the menu action
restored restorechanges();  // walks the whole work list
