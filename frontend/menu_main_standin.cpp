// Stand-in until the menu screens exist: the main menu hands back to the
// game at once, with the audio pause and resume and the screen clear of a
// real visit.
#include "frontend/menu_main.h"

#include "frontend/app.h"

AppAction menu_main(App *app) {
    audio_pause(&app->audio);
    gfx_clear_both_buffers(app);
    audio_resume(&app->audio);
    return APP_NO_ACTION;
}
