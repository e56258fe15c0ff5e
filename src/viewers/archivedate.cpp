/*
 * Turns DOS date fields into the short forms a listing shows.
 */
#include "viewers/archivedate.h"

const char* monthname(int month) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? names[month - 1] : "???";
}

// Field 19 gives 99; field 20, the year 2000, wraps to 0.
int shortyear(int yearfield) {
    return (80 + yearfield) % 100;
}
