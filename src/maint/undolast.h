// "Undo last change": puts back what the last run recorded in the work list.
#pragma once

void undolast();        // the menu action
void restorechanges();  // walks the whole work list
