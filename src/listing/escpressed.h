// The Esc poll of long operations.
#pragma once

// One idle step and key poll; a waiting key is read. 1 when it was a plain Esc.
int escpressed();
