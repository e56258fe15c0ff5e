// The main menu's searches across the whole board: every listing of every conference
// ("Locate File Spec in DIR Files", "Locate Text in DIR Files": the kit's menuitem,
// 5 or 6, tells them apart) and every download path ("Locate File Spec on Disk").
#pragma once

void scandirs();
void scanpaths();
