// Stand-in until the menu screens exist: the main menu hands back to the
// game at once, with the audio pause and resume and the screen clear of a
// real visit.
#include "menus/menu_main.h"

#include "audio/audio.h"
#include "display/gfx.h"

int menu_main() {
    audio_pause();
    gfx_clear_both_buffers();
    audio_resume();
    return 1;
}
