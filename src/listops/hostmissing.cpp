/*
 * Marks a batch run failed when no host configuration is loaded, then reports it for the output in
 * use.
 */
#include "listops/hostmissing.h"

#include "fileio/progstate.h"
#include "hostcfg/datafile.h"
#include "listops/showline.h"
#include "platform/console.h"

bool hostready() {
    if (hostloaded) return true;
    batchfailed();
    if (plainoutput())
        consoleplainline(NOHOST_TEXT);
    else
        hostcheck();
    return false;
}
