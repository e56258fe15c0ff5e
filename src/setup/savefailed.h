// The notice after a save that did not happen: the file on disk is the old one.
#pragma once

void savefailed(const char* path);
