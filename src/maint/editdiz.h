// Alt-R in the listing editor: an entry's description read from its file's FILE_ID.DIZ.
#pragma once

#include "maint/editstate.h"

// On an entry line: finds the file as Alt-V does, and replaces the entry's description
// and the secondary lines under it by the archive's description, after asking when the
// entry has one already. Secondary lines beyond what the archive gives are removed.
// Other lines: a beep.
void readdiz(editstate& s);
