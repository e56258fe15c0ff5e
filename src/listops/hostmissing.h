// The listing-wide commands need the host configuration; without tolvane.dat they say so
// and do nothing (a batch run then ends with exit code 1).
#pragma once

// True when the host configuration is loaded; otherwise the message has been given.
bool hostready();
