// Stand-ins with empty bodies: the console runs with both controllers idle
// until the button reader and the key maps replace them. The very first
// frame step opens the main menu, as the real one does.
#include "input/kbd.h"

#include "menus/menu_main.h"

void kbd_frame_update() {
    static bool first_frame = true;
    if (first_frame) {
        first_frame = false;
        menu_main();
    }
}

void joy_reset_defaults() {}

void kbd_reset_maps() {}
