// "Process DIR Files": carries out the editor's marks on disk and in the listings.
#pragma once

#include "hostcfg/dirlst.h"

// The run's duplicate-check flag, set on the "Process DIR Files" screen; stays as last set.
extern uint8_t dupcheckflag;

// 0 when done (also when the first screen was left with Esc: keystate is then Esc), -1 when
// the run was abandoned.
int applymarks(const dirrec& rec, const char* pathlist, int conf, int dir, bool offline);
