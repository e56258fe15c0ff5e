// The hidden files that hold a replacement while it is written. Their names carry the
// process id of the run that writes them, so that a later run can tell the leftovers of
// a run that died (killed, power cut) from the files of a run still going on.
#pragma once

#include <string>

// mkostemp pattern for a new hidden file in `dir`: "DIR/.tlvnew.PID.XXXXXX".
std::string temppattern(const std::string& dir);

// Removes from `dir` the hidden files whose run is gone; each directory is looked at once
// per run, the first time a file is replaced in it.
void sweepdeadtemps(const std::string& dir);
