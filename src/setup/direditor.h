// The DIR.LST editor.
#pragma once

// ask nonzero: asks for the conference first and opens on page 1; zero: page 0 of conf.
void direditor(int conf, int ask);
