// Stand-ins until the settings and joystick files are read for real:
// no file is ever found, so the values in memory stay.
#include "files/settings.h"

void settings_apply_cpu_clock(int32_t) {}

int settings_load() { return 1; }

int joy_load() { return 1; }
