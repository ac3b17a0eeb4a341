/*
 * Runs screens as nested calls. run_screen enters and draws its screen, then repeats an input
 * pass, the update, the action the update asks for, its move and a redraw. A pushed screen is a
 * recursive call, so the call stack holds the screens beneath it. app->quit is the shared way out:
 * when a level returns false, the levels beneath it return false too.
 */
#include "screen_run.h"

#include "frontend/editor.h"
#include "frontend/gfx.h"

void run_until_released(App *app) {
    for (;;) {
        InputFrame &frame = app->input.frame;
        // Done before the held check, so even when nothing is held the presses gathered so far
        // count as taken.
        frame.presses_taken = frame.press_count;
        if ((frame.held & 0xFFFF) == 0 || app->quit) {
            return;
        }
        input_pass(app, PLATFORM_WAIT_FOREVER);
    }
}

// What the loop waits for before the next pass of `ops`.
static uint32_t run_wait_ms(const App *app, const ScreenOps &ops) {
    const InputFrame &frame = app->input.frame;
    const uint32_t wait = ops.wait_ms != nullptr ? ops.wait_ms(app, frame) : PLATFORM_WAIT_FOREVER;
    const uint32_t volume = input_volume_wait_ms(app);
    // The nearer deadline wins: a screen wait of 500 with a volume wait of 200 gives 200.
    return volume < wait ? volume : wait;
}

// The loop's own rule: closing the window over the editor's unsaved text
// is handed to the editor first.
static bool run_quit_asked(App *app, ScreenId id) {
    if (app->quit && id == SCREEN_EDITOR && editor_asks_before_quit(app)) {
        // With quit cleared, the same pass goes on to the editor's update.
        app->quit = false;
    }
    return app->quit;
}

bool run_screen(App *app, ScreenId id, int32_t arg) {
    const ScreenOps *ops = screen_ops(id);
    if (ops == nullptr) {
        return true;
    }
    ops->enter(app, app->input.frame, arg, false);
    ops->draw(app);
    gfx_flip(app);
    for (;;) {
        input_pass(app, run_wait_ms(app, *ops));
        if (run_quit_asked(app, id)) {
            return false;
        }
        const ScreenStep step = ops->update(app, &app->input.frame);
        // The action runs before the move is looked at, so a step that pops still has its action
        // done.
        if (!app_do(app, step.action) || step.move == SCREEN_QUIT) {
            app->quit = true;
            return false;
        }
        if (step.move == SCREEN_POP) {
            return true;
        }
        if (step.move == SCREEN_PUSH || step.move == SCREEN_REPLACE) {
            if (!run_screen(app, step.next, step.arg)) {
                return false;
            }
            // A replaced screen is not entered again; its caller sees an ordinary pop.
            if (step.move == SCREEN_REPLACE) {
                return true;
            }
            ops->enter(app, app->input.frame, 0, true);
        }
        ops->draw(app);
        gfx_flip(app);
    }
}

bool run_menu_screen(App *app, ScreenId id) {
    const bool went_on = run_screen(app, id);
    if (went_on) {
        run_until_released(app);
    }
    return went_on;
}

AppAction run_main_menu(App *app) {
    // Cleared first, so an action from an earlier menu cannot be returned as this one's.
    app->menus.main_left_with = APP_NO_ACTION;
    app_do(app, AppAction{APP_ACTION_MENU, 0, false});
    if (!run_screen(app, SCREEN_MAIN_MENU) || app->quit) {
        return AppAction{APP_ACTION_QUIT, 0, false};
    }
    run_until_released(app);
    return app->menus.main_left_with;
}

int32_t run_browser(App *app, FileKind kind) {
    run_until_released(app);
    app->browsing.result = 0;
    // The return value can be dropped because app->quit is read at the end.
    run_screen(app, SCREEN_BROWSER, kind);
    input_set_typing(&app->input.reader, false);
    run_until_released(app);
    return app->quit ? 0 : app->browsing.result;
}

void run_editor(App *app, const char *path) {
    run_until_released(app);
    editor_name_file(app, path);
    run_screen(app, SCREEN_EDITOR, SCREEN_EDITOR_NAMED);
    input_set_typing(&app->input.reader, false);
    run_until_released(app);
}
