// Stand-ins with empty bodies: the console runs with both controllers idle
// until the button reader and the key maps replace them.
#include "input/kbd.h"

void kbd_frame_update() {}

void joy_reset_defaults() {}

void kbd_reset_maps() {}
