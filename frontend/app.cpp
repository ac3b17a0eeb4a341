// Process entry, start-up, the host loop and the way out.
#include "frontend/app.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/vdp_render.h"
#include "formats/cart.h"
#include "frontend/app_do_files.h"
#include "frontend/app_do_cheats.h"
#include "frontend/app_drop.h"
#include "frontend/app_rewind.h"
#include "frontend/cart_file.h"
#include "frontend/cheat.h"
#include "frontend/editor.h"
#include "frontend/command_line.h"
#include "frontend/data_folder.h"
#include "frontend/exit_unsaved.h"
#include "frontend/desktop_keys_file.h"
#include "frontend/file_bytes.h"
#include "frontend/game_path.h"
#include "frontend/kbd_file.h"
#include "frontend/app_do_menus.h"
#include "frontend/overlay.h"
#include "frontend/picture_file.h"
#include "frontend/recent_games.h"
#include "frontend/resume.h"
#include "frontend/state.h"
#include "platform/hw.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/platform_surface.h"

constexpr int APP_VERSION_X = 140;
constexpr int APP_VERSION_Y = 224;
constexpr int APP_VERSION_GREY = 160;
constexpr uint32_t APP_SPLASH_HOLD_MS = 1000;

bool app_create(App *app) {
    app->machine = new (std::nothrow) Machine;
    app->browser = new (std::nothrow) BrowserStore;
    if (app->machine == nullptr || app->browser == nullptr) {
        return false;
    }
    std::memset(static_cast<void *>(app->machine), 0, sizeof *app->machine);
    app->browser->count = 0;
    app_rewind_start(app);
    std::strcpy(app->session.HomeDir, ".");
    app->input = INPUT_STATE_START;
    app->present = PRESENTATION_START;
    audio_init(&app->audio);
    menu_state_init(&app->menus);
    cheat_menu_state_init(&app->menus.cheat);
    browser_state_init(&app->browsing);
    app->program = program_settings_builtin();
    keyboard_bind_defaults();   // the bindings are the platform's: a new App starts from the built-in keys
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
    app_rewind_stop(app);
    delete app->machine;
    app->machine = nullptr;
    delete app->browser;
    app->browser = nullptr;
    editor_release(app);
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

// Each step that fails says why (app_start_failed) and ends the start.
bool app_start_platform(App *app) {
    if (!platform_start()) {
        app_start_failed(app, "can't start SDL: %s", platform_error());
        return false;
    }
    app->screen.surface = platform_open_screen();
    if (app->screen.surface == nullptr) {
        app_start_failed(app, "can't open the screen: %s", platform_error());
        return false;
    }
    app_create_surfaces(app);
    splash_show(app);
    if (!keypad_load_skin(app)) {
        app_start_failed(app, "%s", app->input.keypad.problem);
        return false;
    }
    keypad_init(app, app->screen.surface);
    audio_open(&app->audio);
    // The loop's first passes keep the splash up for its second.
    app->splash_until_ms = platform.ticks_ms() + APP_SPLASH_HOLD_MS;
    app->splash_held = true;
    // The start cartridge runs silent; leaving the main menu with sound
    // enabled starts the output.
    audio_pause(&app->audio);
    return true;
}

// Drawn twice so that both display pages hold the splash. The pass only
// takes pending events; the splash stays up through the loop's first
// passes (app_start_platform sets how long).
void splash_show(App *app) {
    uint16_t grey = gfx_map_rgb(app, APP_VERSION_GREY, APP_VERSION_GREY, APP_VERSION_GREY);
    for (int page = 0; page < 2; page++) {
        gfx_show_splash(app);
        gfx_draw_text(app, APP_VERSION_X, APP_VERSION_Y, APP_VERSION, grey);
        gfx_flip(app);
    }
    input_pass(app, INPUT_NO_WAIT);
}

// HomeDir + "/" + name; false when it does not fit PATH_MAX (a cut path
// would name another file).
static bool app_home_path(const App *app, char (&path)[SETTINGS_PATH_SIZE], const char *name) {
    const int n = std::snprintf(path, sizeof path, "%s/%s", app->session.HomeDir, name);
    return n >= 0 && static_cast<size_t>(n) < sizeof path;
}

// The BIOS file must hold at least the 8192 bytes of the BIOS area.
static bool app_read_bios(App *app, std::vector<uint8_t> *bios) {
    static const char name[] = "coleco.rom";
    char path[SETTINGS_PATH_SIZE];
    if (app_home_path(app, path, name) && file_read(path, COLECO_BIOS_SIZE, bios) &&
        bios->size() == COLECO_BIOS_SIZE) {
        return true;
    }
    char full[APP_FAILURE_MESSAGE_SIZE / 2], why[APP_FAILURE_MESSAGE_SIZE / 4];
    app_full_path(app, name, full, sizeof full);
    app_file_problem(path, bios->size(), COLECO_BIOS_SIZE, why, sizeof why);
    app_start_failed(app, "can't load the BIOS %s: %s", full, why);
    return false;
}

// The start cartridge; a file that is there but refused is no cartridge.
static bool app_load_start_cartridge(App *app) {
    static const char name[] = "default.rom";
    char path[SETTINGS_PATH_SIZE];
    if (app_home_path(app, path, name) && cart_load_file(app, path)) {
        return true;
    }
    char full[APP_FAILURE_MESSAGE_SIZE / 2], why[APP_FAILURE_MESSAGE_SIZE / 4];
    app_full_path(app, name, full, sizeof full);
    app_file_problem(path, 0, 1, why, sizeof why);
    struct stat status;
    if (stat(path, &status) == 0 && S_ISREG(status.st_mode) && access(path, R_OK) == 0) {
        std::snprintf(why, sizeof why, "it is no cartridge (0x55 0xAA or 0xAA 0x55 first, at least %u bytes)",
                      static_cast<unsigned>(CART_MIN_FILE_SIZE));
    }
    app_start_failed(app, "can't load the start cartridge %s: %s", full, why);
    return false;
}

// The defaults first, then whatever the files of "default" change.
static void app_apply_default_game(App *app) {
    settings_defaults(app);
    joy_reset_defaults(app);
    kbd_reset_maps(app);
    game_files_make_folders(app);
    picture_continue_screenshots(app);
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
    const MachineDesc desc = {bios, 1, palette, PsgSink{nullptr, nullptr}};
    machine_power_on(app->machine, &desc);
    machine_set_audio_rate(app->machine, AUDIO_FREQUENCY);
    machine_set_sgm(app->machine, !app->options.cv_sgm_off);
    app_rewind_clear(app);
}

bool app_power_on(App *app) {
    std::vector<uint8_t> bios;
    if (!app_read_bios(app, &bios)) {
        return false;
    }
    app_machine_power_on(app, bios.data());
    if (!app_load_start_cartridge(app)) {
        return false;
    }
    app_apply_default_game(app);
    app_reset_console(app);
    gfx_clear_both_buffers(app);
    return true;
}

// What a slot load or save came to, over the game. Slots are counted
// from 1 for the user, as the menu's five lines are.
static void app_report_slot(App *app, bool saving, int slot, int result) {
    const int save_error = errno;
    if (result == 0) {
        overlay_message(app, OVERLAY_INFO, saving ? "State saved in slot %d" : "State loaded from slot %d", slot + 1);
    } else {
        overlay_message(app, OVERLAY_FAILURE, saving ? "Can't save slot %d: %s" : "Can't load slot %d: %s", slot + 1,
                        state_failure_text(result, save_error));
    }
}

bool app_do(App *app, AppAction action) {
    app->screen_outcome = SCREEN_OUTCOME_NONE;
    switch (action.kind) {
    case APP_ACTION_NONE:
        return true;
    case APP_ACTION_MENU:
        // The main menu opens (its screen is pushed with this action).
        audio_pause(&app->audio);
        return true;
    case APP_ACTION_LOAD_SLOT:
        app_report_slot(app, false, action.slot, state_load_slot(app, action.slot));
        return true;
    case APP_ACTION_SAVE_SLOT:
        app_report_slot(app, true, action.slot, state_save_slot(app, action.slot));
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
    case APP_ACTION_LOAD_DROPPED:
        app_drop_take(app);
        return true;
    case APP_ACTION_RESUME:
        app->screen_outcome = resume_load(app) == 0 ? SCREEN_OUTCOME_DONE : SCREEN_OUTCOME_FAILED;
        return true;
    case APP_ACTION_RESUME_ASKED:
        app->session.resume_offer = 0;
        return true;
    case APP_ACTION_EXIT_SAVE_TEXT:
        return !exit_unsaved_save(app);
    case APP_ACTION_EXIT_DROP_TEXT:
        exit_unsaved_drop(app);
        return false;
    case APP_ACTION_RECENT_READ:
        app->menus.recent = recent_games_read(app);
        return true;
    case APP_ACTION_RECENT_START:
        app->screen_outcome = recent_games_start(app, action.slot) ? SCREEN_OUTCOME_DONE : SCREEN_OUTCOME_FAILED;
        return true;
    case APP_ACTION_PAUSE_BEGIN:
    case APP_ACTION_PAUSE_END:
    case APP_ACTION_MENU_CLOSE:
    case APP_ACTION_MENU_EXIT:
    case APP_ACTION_SLOT_STEP:
    case APP_ACTION_VOLUME_STEP:
    case APP_ACTION_MENU_SAVE_SLOT:
    case APP_ACTION_MENU_LOAD_SLOT:
    case APP_ACTION_MENU_DELETE_SLOT:
    case APP_ACTION_MENU_RESET:
    case APP_ACTION_SETTINGS_APPLY:
    case APP_ACTION_SETTINGS_SAVE:
    case APP_ACTION_SETTINGS_RESET:
    case APP_ACTION_JOY_APPLY:
    case APP_ACTION_JOY_SAVE:
    case APP_ACTION_JOY_RESET:
    case APP_ACTION_KBD_APPLY:
    case APP_ACTION_KBD_SAVE:
    case APP_ACTION_KBD_HOTKEYS:
    case APP_ACTION_KBD_RESET:
    case APP_ACTION_KBD_SKIN_STEP:
        return app_do_menus(app, action);
    case APP_ACTION_LOAD_FILE:
    case APP_ACTION_DELETE_FILE:
    case APP_ACTION_SAVE_TEXT:
        return app_do_files(app, action);
    case APP_ACTION_CHEAT_TABLE:
    case APP_ACTION_CHEAT_READ_RAM:
    case APP_ACTION_CHEAT_READ_LIST:
    case APP_ACTION_CHEAT_SAVE_FILE:
    case APP_ACTION_CHEAT_LOAD_FILE:
        return app_do_cheats(app, action);
    }
    return true;
}

static bool app_start_game_fails(char *why, int why_size, const char *reason) {
    snprintf(why, static_cast<size_t>(why_size), "%s", reason);
    return false;
}

bool app_load_start_game(App *app, const char *path, char *why, int why_size) {
    if (access(path, R_OK) != 0) {
        return app_start_game_fails(why, why_size, strerror(errno));
    }
    if (file_is_folder(path)) {
        return app_start_game_fails(why, why_size, "a folder, not a game");
    }
    if (strlen(path) >= SETTINGS_PATH_SIZE) {
        return app_start_game_fails(why, why_size, strerror(ENAMETOOLONG));
    }
    switch (file_kind_of(path)) {
    case KIND_CART:
        if (cart_load(app, path, false) != 0) {
            return app_start_game_fails(why, why_size, "not a ColecoVision cartridge");
        }
        break;
    case KIND_ZIP:
        if (cart_load(app, path, true) != 0) {
            return app_start_game_fails(why, why_size, "no ColecoVision cartridge in this archive");
        }
        break;
    case KIND_STATE:
        if (const int result = state_open_file(app, path)) {
            return app_start_game_fails(why, why_size, state_failure_text(result, 0));
        }
        break;
    default:
        return app_start_game_fails(why, why_size,
                                    "neither a cartridge (.rom, .col, .zip) nor a saved state (.stz, .sta)");
    }
    app->start_in_game = true;
    return true;
}

// The desktop's command line and data folder, before anything starts. 0 to
// go on, otherwise the status to leave with (the help: 0 after printing,
// reported as -1). `start_path` gets the game's absolute path, empty for
// none: it is resolved before the program changes into its data folder.
static int app_desktop_start(int argc, char **argv, std::string *start_path, int (&controllers)[2]) {
    const CommandLine command = command_line_parse(argc, argv);
    controllers[0] = command.controller[0];
    controllers[1] = command.controller[1];
    if (command.kind == COMMAND_HELP) {
        command_line_print_help(stdout);
        return -1;
    }
    if (command.kind == COMMAND_WRONG) {
        fprintf(stderr, "colecowiz: %s\n", command.problem);
        command_line_print_usage(stderr);
        return 2;
    }
    if (command.path != nullptr) {
        char resolved[PATH_MAX];
        if (realpath(command.path, resolved) == nullptr) {
            fprintf(stderr, "colecowiz: can't start %s: %s\n", command.path, strerror(errno));
            return 1;
        }
        *start_path = resolved;
    }
    std::string why;
    if (!data_folder_enter(&why)) {
        fprintf(stderr, "colecowiz: %s\n", why.c_str());
        return 1;
    }
    return 0;
}

// The devices of --controller1/2, over the start game's settings.
static void app_command_line_controllers(App *app, const int (&controllers)[2]) {
    if (controllers[0] >= 0) {
        app->options.controllers.cv_controller1 = controllers[0];
    }
    if (controllers[1] >= 0) {
        app->options.controllers.cv_controller2 = controllers[1];
    }
    settings_apply_controllers(app);
}

// Runs the program on a created App: platform, console, the game from the
// command line, the loop. The exit status.
static int app_run(App *app, const std::string &start_path, const int (&controllers)[2]) {
    program_settings_start(app);
    if (platform_is_desktop()) {
        desktop_keys_load(desktop_keys_path(app->session.HomeDir).c_str());
    }
    if (app_start_platform(app) && app_power_on(app)) {
        program_settings_show(app);
        char why[160];
        if (!start_path.empty() && !app_load_start_game(app, start_path.c_str(), why, sizeof why)) {
            fprintf(stderr, "colecowiz: can't start %s: %s\n", start_path.c_str(), why);
            app->exit_status = 1;
        } else {
            app_command_line_controllers(app, controllers);
            if (app->start_in_game) {
                // What leaving the main menu does: the game is heard.
                audio_resume(&app->audio);
            }
            app_run_loop(app);
            resume_keep(app);
            program_settings_end(app);
        }
    } else if (app->exit_status == 0) {
        app->exit_status = 1;
    }
    return app->exit_status;
}

int app_main(int argc, char **argv) {
    std::string start_path;
    int controllers[2] = {-1, -1};
    if (platform_is_desktop()) {
        const int early = app_desktop_start(argc, argv, &start_path, controllers);
        if (early != 0) {
            return early < 0 ? 0 : early;
        }
    }
    hw_init();
    int status = 0;
    App *app = new (std::nothrow) App();
    if (app != nullptr && app_create(app)) {
        status = app_run(app, start_path, controllers);
        app_stop_platform(app);
    } else {
        std::fprintf(stderr, "colecowiz: not enough memory to start\n");
        status = 1;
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
