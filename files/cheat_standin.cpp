// Stand-in until the cheat file is read for real: the table stays as it is.
#include "files/cheat.h"

int cheat_load() { return 0; }
