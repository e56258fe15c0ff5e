// "Create list of files": the listings of the conferences chosen in listconfs, copied one
// after another into TLVFILES.LST, and the same listings as one web page, TLVFILES.HTM.
// The menu action and the /LIST switch.
#pragma once

void fileslist();
