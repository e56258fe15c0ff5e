// Multitasker detection and time-slice release. No DOS multitasker exists on Linux:
// detection finds none and the release does nothing (key waits block in poll instead).
#pragma once

extern int mtpresent;  // 0 none, else the multitasker found

int mtdetect();
void mtyield();
