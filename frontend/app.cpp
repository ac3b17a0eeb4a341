// Process entry, start-up, the host loop and the way out.
#include "frontend/app.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "core/vdp_render.h"
#include "frontend/cart_file.h"
#include "frontend/cheat.h"
#include "frontend/file_bytes.h"
#include "frontend/game_path.h"
#include "frontend/kbd_file.h"
#include "frontend/menu_main.h"
#include "frontend/state.h"
#include "platform/hw.h"
#include "platform/platform.h"
#include "platform/platform_surface.h"

constexpr int APP_VERSION_X = 140;
constexpr int APP_VERSION_Y = 224;
constexpr int APP_VERSION_GREY = 160;
constexpr int APP_SPLASH_READS = 50;
constexpr uint32_t APP_SPLASH_HOLD_MS = 1000;

bool app_create(App *app) {
    app->machine = new (std::nothrow) Machine;
    app->browser = new (std::nothrow) BrowserStore;
    if (app->machine == nullptr || app->browser == nullptr) {
        return false;
    }
    std::memset(static_cast<void *>(app->machine), 0, sizeof *app->machine);
    app->browser->count = 0;
    std::strcpy(app->session.HomeDir, ".");
    app->input = INPUT_STATE_START;
    app->present = PRESENTATION_START;
    audio_init(&app->audio);
    return true;
}

// The audio thread mixes from the App's feed, so it stops first.
void app_release_screen(App *app) {
    if (app->audio.open.load()) {
        audio_close(&app->audio);
    }
    keypad_release(app);
    gfx_free_surfaces(app);
}

void app_stop_platform(App *app) {
    app_release_screen(app);
    platform_stop();
}

void app_destroy(App *app) {
    delete app->machine;
    app->machine = nullptr;
    delete app->browser;
    app->browser = nullptr;
}

// Surfaces that cannot be made stay null; their users check for that.
void app_create_surfaces(App *app) {
    Screen &screen = app->screen;
    screen.stretch = platform_create_surface(screen.surface, APP_STRETCH_WIDTH, APP_STRETCH_HEIGHT);
    for (int slot = 0; slot < APP_SLOT_COUNT; slot++) {
        screen.slot_thumbs[slot] = platform_create_surface(screen.surface, APP_THUMB_WIDTH, APP_THUMB_HEIGHT);
        app->session.slots[slot].thumbnail = screen.slot_thumbs[slot];
    }
    screen.preview = platform_create_surface(screen.surface, APP_THUMB_WIDTH, APP_THUMB_HEIGHT);
}

// A missing keypad skin is the one failed start that ends with status 1.
bool app_start_platform(App *app) {
    if (!platform_start()) {
        return false;
    }
    app->screen.surface = platform_open_screen();
    if (app->screen.surface == nullptr) {
        return false;
    }
    app_create_surfaces(app);
    splash_show(app);
    if (!keypad_load_skin(app)) {
        app->exit_status = 1;
        return false;
    }
    keypad_init(app, app->screen.surface);
    audio_open(&app->audio);
    platform.delay_ms(APP_SPLASH_HOLD_MS);
    // The start cartridge runs silent; leaving the main menu with sound
    // enabled starts the output.
    audio_pause(&app->audio);
    return true;
}

// Drawn twice so that both display pages hold the splash. The reads only
// drain pending events: the reader never waits, and the splash stays up
// mostly through the second app_start_platform spends afterwards.
void splash_show(App *app) {
    uint16_t grey = gfx_map_rgb(app, APP_VERSION_GREY, APP_VERSION_GREY, APP_VERSION_GREY);
    for (int page = 0; page < 2; page++) {
        gfx_show_splash(app);
        gfx_draw_text(app, APP_VERSION_X, APP_VERSION_Y, APP_VERSION, grey);
        gfx_flip(app);
    }
    ButtonSample sample;
    for (int i = 0; i < APP_SPLASH_READS; i++) {
        input_read_buttons(app, &sample);
        if ((sample.mask & (BUTTON_X | BUTTON_START)) != 0) {
            break;
        }
    }
}

// HomeDir + "/" + name; false when it does not fit the 256-byte buffer
// (a cut path would name another file).
static bool app_home_path(const App *app, char (&path)[SETTINGS_PATH_SIZE], const char *name) {
    const int n = std::snprintf(path, sizeof path, "%s/%s", app->session.HomeDir, name);
    return n >= 0 && static_cast<size_t>(n) < sizeof path;
}

// The BIOS file must hold at least the 8192 bytes of the BIOS area.
static bool app_read_bios(const App *app, std::vector<uint8_t> *bios) {
    char path[SETTINGS_PATH_SIZE];
    return app_home_path(app, path, "coleco.rom") && file_read(path, COLECO_BIOS_SIZE, bios) &&
           bios->size() == COLECO_BIOS_SIZE;
}

// The defaults first, then whatever the files of "default" change.
static void app_apply_default_game(App *app) {
    settings_defaults(app);
    joy_reset_defaults(app);
    kbd_reset_maps(app);
    game_files_make_folders(app);
    game_files_select(app, "default");
    settings_load(app);
    kbd_load(app);
    joy_load(app);
    cheat_load(app);
    settings_apply_cpu_clock(app, app->options.psp_cpu_clock);
}

void app_machine_power_on(App *app, const uint8_t *bios) {
    uint16_t palette[16];
    for (int i = 0; i < 16; ++i) {
        palette[i] = gfx_map_rgb(app, vdp_palette[i].r, vdp_palette[i].g, vdp_palette[i].b);
    }
    const MachineDesc desc = {bios, 1, palette, PsgSink{mixer_sound_sink, &app->audio.mixer}};
    machine_power_on(app->machine, &desc);
    machine_set_ay_sink(app->machine, AySink{mixer_ay_sink, &app->audio.mixer.ay});
    machine_set_sgm(app->machine, !app->options.cv_sgm_off);
}

bool app_power_on(App *app) {
    std::vector<uint8_t> bios;
    if (!app_read_bios(app, &bios)) {
        return false;
    }
    app_machine_power_on(app, bios.data());
    char path[SETTINGS_PATH_SIZE];
    if (!app_home_path(app, path, "default.rom") || !cart_load_file(app, path)) {
        return false;
    }
    app_apply_default_game(app);
    app_reset_console(app);
    gfx_clear_both_buffers(app);
    return true;
}

void app_reset_console(App *app) {
    machine_reset(app->machine);
    mixer_reset(&app->audio.mixer);
}

bool app_do(App *app, AppAction action) {
    switch (action.kind) {
    case APP_ACTION_NONE:
        return true;
    case APP_ACTION_MENU: {
        const AppAction chosen = menu_main(app);
        kbd_reset_input(app);
        if (action.wait_release) {
            input_wait_release(app);
        }
        return app_do(app, chosen);
    }
    case APP_ACTION_LOAD_SLOT:
        state_load_slot(app, action.slot);
        return true;
    case APP_ACTION_SAVE_SLOT:
        state_save_slot(app, action.slot);
        return true;
    case APP_ACTION_RESET:
        // Both display pages are cleared, so nothing of the old picture stays.
        gfx_clear_both_buffers(app);
        app_reset_console(app);
        return true;
    case APP_ACTION_SCREENSHOT:
        video_request_screenshot(app);
        return true;
    case APP_ACTION_QUIT:
        return false;
    }
    return true;
}

// The input step: the cheats first (not on the very first frame, which
// only opens the main menu), then the buttons.
static AppAction app_input(App *app) {
    if (!app->input.kbd.first_frame) {
        cheat_apply(app);
    }
    return kbd_frame_update(app);
}

bool app_frame(App *app) {
    machine_run_frame(app->machine);
    const AppAction action = app_input(app);
    if (app->quit) {
        return false;
    }
    if (!app_do(app, action) || app->quit) {
        return false;
    }
    machine_flush_sound(app->machine);
    video_frame_end(app);
    return true;
}

void app_run_loop(App *app) {
    while (app_frame(app)) {
    }
}

int app_main(int, char **) {
    hw_init();
    int status = 0;
    App *app = new (std::nothrow) App();
    if (app != nullptr && app_create(app)) {
        if (app_start_platform(app) && app_power_on(app)) {
            app_run_loop(app);
        }
        status = app->exit_status;
        app_stop_platform(app);
    }
    if (app != nullptr) {
        app_destroy(app);
        delete app;
    }
    app_on_exit();
    return status;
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
