// The two defaults pages and the colour chooser of the main menu.
#pragma once

void defpage1();
void defpage2();
void colorchooser();
