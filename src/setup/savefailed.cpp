/*
 * Tells the operator that a save failed, passing along the path.
 */
#include "setup/savefailed.h"

#include "kit/msgbox.h"

void savefailed(const char* path) {
    msgalert("Error: the changes were NOT saved, the old file is kept", path);
}
