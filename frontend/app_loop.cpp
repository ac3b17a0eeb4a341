// The host loop: a stack of screens and the pass that runs the top one.
// Each pass gathers the input once, hands it to the top screen's update,
// has app_do carry out the action, makes the move, draws the top screen
// and presents it. Between passes the loop waits: for the game until its
// frame is due, for every other screen until an event comes or what the
// screen waits for is due.
#include "frontend/app.h"

#include "frontend/editor.h"
#include "frontend/exit_unsaved.h"
#include "frontend/video.h"

ScreenId app_screen_top(const App *app) {
    const ScreenStack &stack = app->screens;
    return stack.depth > 0 ? stack.ids[stack.depth - 1] : SCREEN_NONE;
}

// An id not in the table is not opened.
static bool app_push(App *app, ScreenId id, int32_t arg) {
    ScreenStack &stack = app->screens;
    const ScreenOps *ops = screen_ops(id);
    if (ops == nullptr || stack.depth == SCREEN_STACK_MAX) {
        return true;   // a screen nests no deeper than the menus go; it is not opened
    }
    stack.ids[stack.depth++] = id;
    ops->enter(app, app->input.frame, arg, false);
    return true;
}

static void app_pop(App *app) {
    ScreenStack &stack = app->screens;
    if (stack.depth > 0) {
        stack.depth--;
    }
    const ScreenOps *below = screen_ops(app_screen_top(app));
    if (below != nullptr) {
        below->enter(app, app->input.frame, 0, true);
    }
}

// The first pass: the game at the bottom of the stack.
static void app_start_screens(App *app) {
    app->screens.depth = 0;
    app_push(app, SCREEN_GAME, 0);
}

// Leaving over unsaved comment text puts the question up instead (true);
// the exit prompt that said yes makes way for it.
static bool app_hold_exit(App *app) {
    if (!exit_unsaved_asks(app)) {
        return false;
    }
    app->quit = false;
    if (app_screen_top(app) == SCREEN_EXIT_PROMPT) {
        app->screens.depth--;
    }
    const ScreenStep ask = exit_unsaved_question(app);
    return app_push(app, ask.next, ask.arg);
}

static bool app_leaves(AppActionKind kind) {
    return kind == APP_ACTION_QUIT || kind == APP_ACTION_MENU_EXIT;
}

// Carries out the step's action, then its move; false when the program ends.
static bool app_move(App *app, const ScreenStep &step) {
    if (!app_do(app, step.action) || app->quit) {
        return app_leaves(step.action.kind) && app_hold_exit(app);
    }
    switch (step.move) {
    case SCREEN_STAY:
        return true;
    case SCREEN_PUSH:
        return app_push(app, step.next, step.arg) && !app->quit;
    case SCREEN_POP:
        app_pop(app);
        return true;
    case SCREEN_REPLACE:
        app->screens.depth--;
        return app_push(app, step.next, step.arg) && !app->quit;
    case SCREEN_QUIT:
        return app_hold_exit(app);
    }
    return true;
}

// Milliseconds the splash stays up; 0 once its time is over.
static uint32_t app_splash_left(const App *app) {
    if (!app->splash_held) {
        return 0;
    }
    const int32_t left = static_cast<int32_t>(app->splash_until_ms - platform.ticks_ms());
    return left > 0 ? static_cast<uint32_t>(left) : 0;
}

// While the splash is up a pass only takes the events (the buttons held
// are passed over by the first screen; closing the window ends the
// program); the screens start when it is over.
static bool app_splash_pass(App *app, uint32_t wait_ms) {
    input_pass(app, wait_ms);
    if (app_splash_left(app) == 0) {
        app->splash_held = false;
    }
    return !app->quit;
}

// One pass with the input gathered after waiting up to wait_ms.
static bool app_pass(App *app, uint32_t wait_ms) {
    if (app->splash_held) {
        return app_splash_pass(app, wait_ms);
    }
    if (app->screens.depth == 0) {
        app_start_screens(app);
    }
    input_pass(app, wait_ms);
    InputFrame &frame = app->input.frame;
    if (app->quit && app_screen_top(app) == SCREEN_EDITOR && editor_asks_before_quit(app)) {
        app->quit = false;   // the editor's update asks about the unsaved text first
    }
    if (app->quit && !app_hold_exit(app)) {
        return false;
    }
    // A menu opened in the pass sees the rest of the pass's input, as a
    // menu run from inside the pass did; the game runs once a pass.
    ScreenId ran = SCREEN_NONE;
    for (int opened = 0; opened < SCREEN_STACK_MAX && app_screen_top(app) != ran; opened++) {
        ran = app_screen_top(app);
        const ScreenOps *ops = screen_ops(ran);
        const int32_t depth = app->screens.depth;
        if (ops == nullptr || !app_move(app, ops->update(app, &frame))) {
            app->quit = true;
            return false;
        }
        if (app->screens.depth <= depth || app_screen_top(app) == SCREEN_GAME) {
            break;   // nothing new came on top
        }
    }
    // The game's draw presents its frame itself; a run without a screen
    // (the handheld's tests) shows nothing else.
    const ScreenOps *top = screen_ops(app_screen_top(app));
    if (top == &SCREEN_OPS_GAME) {
        top->draw(app);
    } else if (app->screen.surface != nullptr) {
        top->draw(app);
        gfx_flip(app);
    }
    return true;
}

bool app_step(App *app) {
    return app_pass(app, INPUT_NO_WAIT);
}

// How long the next pass may wait for its first event: the game paces
// here, to its frame's deadline, and then takes what is pending.
static uint32_t app_wait_ms(App *app) {
    if (app->splash_held) {
        return app_splash_left(app);
    }
    const ScreenOps *ops = screen_ops(app_screen_top(app));
    if (ops == nullptr) {
        return INPUT_NO_WAIT;
    }
    if (ops == &SCREEN_OPS_GAME) {
        video_pace(app);
        return INPUT_NO_WAIT;
    }
    // 0 from another screen: the next pass at once (an outcome it awaits).
    uint32_t wait = ops->wait_ms != nullptr ? ops->wait_ms(app, app->input.frame) : PLATFORM_WAIT_FOREVER;
    const uint32_t volume = input_volume_wait_ms(app);
    return volume < wait ? volume : wait;
}

void app_run_loop(App *app) {
    if (!app_step(app)) {
        return;
    }
    while (app_pass(app, app_wait_ms(app))) {
    }
}

bool app_frame(App *app) {
    if (!app_step(app)) {
        return false;
    }
    while (app_screen_top(app) != SCREEN_GAME) {
        if (!app_pass(app, app_wait_ms(app))) {
            return false;
        }
    }
    video_pace(app);
    return true;
}
