// What the File Maintenance passes share: the store's size and the work after the apply.
#pragma once

// The store's capacity for one listing: the editor's line limit from the defaults.
unsigned linelimit();

// After a pass: the duplicate check when the apply run asked for it, sorting and
// colorizing what the work list holds, and the closing pause of the message area.
void finishpass();
