// Upper-casing as DOS folds names: ASCII letters only, other bytes unchanged.
#pragma once

void upcase(char* text);
