// Stand-in until the menu screens exist: the main menu hands back to the
// game at once, with the audio pause and resume and the screen clear of a
// real visit.
#include "frontend/menu_main.h"

#include "frontend/audio.h"
#include "frontend/gfx.h"

int menu_main() {
    audio_pause();
    gfx_clear_both_buffers();
    audio_resume();
    return 1;
}
