/*
 * Passes the command line to tlvmain and returns its exit code.
 */
#include "frame/program.h"

int main(int argc, char** argv) {
    return tlvmain(argc, argv);
}
