// The save question of the editors: the listing editor, the defaults pages and the DIR.LST
// editor each ask it with their own title.
#pragma once

// A box over a saved screen: title on row 18, the Y/N/A reply on row 20 (default Y).
// Returns 'Y', 'N' or 'A'; Esc at the reply counts as 'N' (resume editing).
char asksave(const char* title);
