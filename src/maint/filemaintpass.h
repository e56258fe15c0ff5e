// What the File Maintenance passes share: the work after the apply.
#pragma once

// After a pass: the duplicate check when the apply run asked for it, sorting and
// colorizing what the work list holds, and the closing pause of the message area.
void finishpass();
