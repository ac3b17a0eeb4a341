// The two ways out of the program.
#include "frontend/app.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/hw.h"
#include "platform/platform.h"
#include "frontend/audio.h"

void app_exit(int status) {
    // The audio thread must be stopped before SDL goes away under it.
    audio_close();
    SDL_Quit();
    exit(status);
}

void app_on_exit() {
    fclose(stdout);
    fclose(stderr);
    hw_shutdown();
    // execv takes non-const strings; the launcher gets its own path as
    // argument zero and nothing else.
    static char launcher_arg0[] = "/usr/gp2x/gp2xmenu";
    char *const argv[] = {launcher_arg0, nullptr};
    platform.replace_process(APP_LAUNCHER_DIR, APP_LAUNCHER_PATH, argv);
}
