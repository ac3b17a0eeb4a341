// Process entry and the main flow. Once the console runs, everything else
// happens inside its CPU loop; app_run only comes back when the console
// could not be started.
#include "frontend/app.h"

#include <cstdlib>
#include <cstring>

#include "platform/hw.h"
#include "frontend/audio.h"
#include "core/coleco.h"
#include "core/vdp.h"
#include "core/vdp_render.h"
#include "frontend/settings.h"

int app_main(int, char **) {
    hw_init();
    atexit(app_on_exit);
    app_run();
    return 0;
}

int app_run() {
    settings = Settings{};
    strcpy(settings.HomeDir, ".");
    if (!platform_init()) {
        return 1;
    }
    if (!vdp_render_init()) {
        return 1;
    }
    coleco_start();
    app_free_machine();
    audio_close();
    return 0;
}

void app_free_machine() {
    free(coleco_state.memory);
    coleco_state.memory = nullptr;
    free(vdp_state.vram);
    vdp_state.vram = nullptr;
}
