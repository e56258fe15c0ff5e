// The listing editor's checks of a target conference and DIR number. Each shows its own
// message (after a beep) when the number is out of range.
#pragma once

bool chkconf(int conf);
// An off-line target (conference 255) has DIR 0 only.
bool chkdir(int conf, int dir);
