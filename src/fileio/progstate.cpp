/*
 * Holds the shared run state; retries start unlimited, exit code 0.
 */
#include "fileio/progstate.h"

uint8_t batchmode = 0;
uint16_t retrylimit = RETRY_UNLIMITED;
uint8_t exitcode = 0;
