// Lines that continue in LINE_MORE records: where such a line lies in the store, and its
// editable text stored again after an edit, one row of the editor per record.
#pragma once

#include <string>

#include "listing/entry.h"

// The first record of the line that record `index` belongs to.
int linehead(int index);
// The last record of that line: past its LINE_MORE records.
int lineend(int index);

// The editable text of the line whose first record `head` is `rec`: an entry's
// description, the whole text of other lines, with what its LINE_MORE records hold.
std::string linetext(const fileentry& rec, int head);

// Stores `text` as the editable text of the line whose first record `head` is `rec` (which
// takes the new first part): the first record what its row holds (an entry's description
// 45 characters, other lines LINEROW_WIDTH), then LINE_MORE records of MOREROW_WIDTH each,
// inserted or removed as needed. Blanks at the end of the line go. When the store is full
// it has said so, and the text that found no record is left out.
void storeline(int head, fileentry& rec, std::string text);
