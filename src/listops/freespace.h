// Alt-F of the editor: free space of the drives in use.
#pragma once

void freespace();
