// Start-up of the screen kit: colours, video state, settings, help file check.
#pragma once

void kitinit();
