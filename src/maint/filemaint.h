// Listing selection and loading: the File Maintenance pass around the editor.
#pragma once

void filemaint(int conf);  // "Main Board Directories" (0) and each conference item
void editoffline();        // "Off-Line Directory"
