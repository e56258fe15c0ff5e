// DOS 8.3 names: which characters a name may hold, which Linux names the program can
// see, and DOS wildcard matching.
#pragma once

#include <string>

bool dosnamechar(char ch);
char dosupperchar(char ch);  // ASCII letters only, as DOS upper-cases names
std::string dosuppername(const std::string& name);

// A path component as the caller wrote it: trailing dots dropped ("FOO." is "FOO"), then
// an 8.3 name of DOS characters (with ? and * when wildcards are allowed). False when
// it cannot be a DOS name; "." and ".." are the caller's business.
bool dosnormcomponent(std::string& component, bool wildcards);

// A Linux directory entry the program may see: exactly an 8.3 name of DOS characters.
bool dosvisiblename(const std::string& name);

// DOS matching of an upper-cased name against an upper-cased pattern, field by field
// as an 8-character name and a 3-character extension; "*" fills the rest of its field
// with "?", and "?" also matches the padding.
bool doswildmatch(const std::string& pattern, const std::string& name);
