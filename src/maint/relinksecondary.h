// Text lines that the editor gave a "|" become secondary lines of the entry above them.
#pragma once

// Works on the store's records from barfirst to barlast (nothing when barfirst is 0xFFFF).
void relinksecondary();
