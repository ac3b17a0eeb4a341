// Stand-in until the keyboard mapping file is read for real: no game has one.
#include "files/kbd_file.h"

int kbd_load() { return 1; }
