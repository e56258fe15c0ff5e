// Alt-V: shows a file's archive members, or runs the viewer its extension names.
#pragma once

void viewfile(const char* name, const char* subdir, const char* pathlist);
