// Leaving a defaults screen: the working defaults against the saved ones, and the save
// question when they differ.
#pragma once

// keystate 5 when the screen may end, 0 when the operator goes back to editing. Unchanged
// defaults leave keystate as the screen left it.
void defexit();
