// Until the listing editor is built: no text line gained a "|".
#include "maint/editlisting.h"

uint16_t barfirst = 0xFFFF;
uint16_t barlast = 0;
