// The platform's record of the last DOS failure and the errno translation behind it.
#pragma once

#include <cstdint>

// DOS extended error codes the layer produces.
constexpr uint16_t DOSERR_FUNCTION = 1;
constexpr uint16_t DOSERR_NOFILE = 2;
constexpr uint16_t DOSERR_NOPATH = 3;
constexpr uint16_t DOSERR_TOOMANY = 4;
constexpr uint16_t DOSERR_ACCESS = 5;
constexpr uint16_t DOSERR_HANDLE = 6;
constexpr uint16_t DOSERR_MEMORY = 8;
constexpr uint16_t DOSERR_BLOCK = 9;
constexpr uint16_t DOSERR_ACCESSCODE = 12;
constexpr uint16_t DOSERR_DRIVE = 15;
constexpr uint16_t DOSERR_DEVICE = 17;
constexpr uint16_t DOSERR_NOMORE = 18;
constexpr uint16_t DOSERR_SEEK = 25;
constexpr uint16_t DOSERR_GENERAL = 31;
constexpr uint16_t DOSERR_SHARING = 32;
constexpr uint16_t DOSERR_LOCK = 33;
constexpr uint16_t DOSERR_SHORTWRITE = 39;
constexpr uint16_t DOSERR_SHORTREAD = 40;
constexpr uint16_t DOSERR_CRITICAL = 83;

// Whether a failed system call was reading or writing: a failing disk (EIO) is a read
// or a write fault.
enum class diskdir { reading, writing };

// Record a failure as the extended error and copy it to lasterror/erraction.
void dosfail(uint16_t code);
// Record a failure without touching lasterror (doserror() picks it up later).
void dosnote(uint16_t code);
// Translate errno into a DOS code (recording critcode for critical errors).
uint16_t doscodeof(int err, diskdir dir);
// dosfail(doscodeof(err, dir)); returns -1 for the caller to pass on.
int dosfailerrno(int err, diskdir dir);
