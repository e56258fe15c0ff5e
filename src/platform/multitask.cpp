/*
 * Stubs: detection resets mtpresent to 0, and yielding returns at once.
 */
#include "platform/multitask.h"

int mtpresent = 0;

int mtdetect() {
    mtpresent = 0;
    return mtpresent;
}

void mtyield() {}
