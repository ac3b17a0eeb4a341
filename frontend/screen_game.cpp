// The game's pass and the pause.
#include "frontend/screen_game.h"

#include "frontend/app.h"
#include "frontend/app_drop.h"
#include "frontend/app_rewind.h"
#include "frontend/cheat.h"
#include "frontend/screen_confirm.h"

constexpr int GAME_PAUSE_TEXT_Y = 115;   // inside the picture in both modes: the next frame covers it

static void game_enter(App *app, const InputFrame &frame, int32_t, bool uncovered) {
    GameScreenState &game = app->game_screen;
    if (uncovered && game.menu_opened) {
        // What was held on leaving the menu is no press in the game.
        app->input.kbd.prev_sample = ButtonSample{frame.held | frame.pressed, frame.now_ms * 1000u};
    }
    game.menu_opened = false;
    game.keys_known = false;
}

constexpr int GAME_QUESTION_X = 10;

// The fresh start is black until its first frame.
static void game_draw_blank(App *app) {
    gfx_clear_screen(app, 0);
}

// A cartridge just started with a resume state: one question before its
// first frame. Whatever the answer, it is not asked again.
static ScreenStep game_offer_resume(App *app) {
    ScreenStep step = screen_confirm(app, game_draw_blank, GAME_QUESTION_X, GAME_PAUSE_TEXT_Y,
                                     "Continue where you left? X: yes", AppAction{APP_ACTION_RESUME, 0, false});
    step.action = AppAction{APP_ACTION_RESUME_ASKED, 0, false};
    return step;
}

// The emulation of one pass, then the buttons: the cheats first (not on
// the very first pass, which only opens the main menu).
static ScreenStep game_update(App *app, InputFrame *) {
    GameScreenState &game = app->game_screen;
    if (app->session.resume_offer != 0) {
        return game_offer_resume(app);
    }
    const AppRunMode mode =
        game.keys_known ? app_run_mode_keys(app, game.rewind_key, game.fast_key) : app_run_mode(app);
    app_rewind_run(app, mode);
    if (!app->input.kbd.first_frame) {
        cheat_apply(app);
    }
    const AppAction action = kbd_frame_step(app);
    if (app->screenshot_asked) {
        app->screenshot_asked = false;
        video_request_screenshot(app);
    }
    if (mode != APP_RUN_REWIND) {
        audio_queue_frame(&app->audio, app->machine);
    }
    app_rewind_finish(app, mode);
    game.rewind_key = app->input.reader.rewind_key != 0;
    game.fast_key = app->input.reader.fast_key != 0;
    game.keys_known = true;
    if (action.kind == APP_ACTION_MENU) {
        app->game_screen.menu_opened = true;
        return ScreenStep{SCREEN_PUSH, SCREEN_MAIN_MENU, 0, action};
    }
    if (action.kind != APP_ACTION_NONE) {
        return screen_do(action);
    }
    if (app_drop_waiting(app)) {
        return screen_do(AppAction{APP_ACTION_LOAD_DROPPED, 0, false});
    }
    if (app->pause_asked) {
        return ScreenStep{SCREEN_PUSH, SCREEN_PAUSE, 0, AppAction{APP_ACTION_PAUSE_BEGIN, 0, false}};
    }
    return SCREEN_STEP_STAY;
}

// The window's title follows the game shown (only a change reaches SDL).
static void game_draw(App *app) {
    app_window_update(app);
    video_frame_show(app);
    app->picture = nullptr;
}

static uint32_t game_wait_ms(const App *, const InputFrame &) {
    return SCREEN_RUNS_FRAMES;
}

const ScreenOps SCREEN_OPS_GAME = {"game", game_enter, game_update, game_draw, game_wait_ms};

static void pause_enter(App *app, const InputFrame &frame, int32_t, bool) {
    app->game_screen.pause_serial = frame.serial;
}

// Only the pause key again ends it, in a later pass than the one that
// paused (leaving ends every screen).
static ScreenStep pause_update(App *app, InputFrame *frame) {
    if (frame->pause && frame->serial != app->game_screen.pause_serial) {
        return screen_do(AppAction{APP_ACTION_PAUSE_END, 0, false}, SCREEN_POP);
    }
    return SCREEN_STEP_STAY;
}

// "Paused" over the still game, which the screen keeps.
static void pause_draw(App *app) {
    if (app->screen.surface == nullptr) {
        return;
    }
    static const char text[] = "Paused";
    const int x = (GFX_SCREEN_WIDTH - 6 * (static_cast<int>(sizeof text) - 1)) / 2;
    gfx_draw_text_bg(app, x, GAME_PAUSE_TEXT_Y, text, gfx_map_rgb(app, 255, 255, 0), 0);
}

const ScreenOps SCREEN_OPS_PAUSE = {"pause", pause_enter, pause_update, pause_draw, nullptr};
