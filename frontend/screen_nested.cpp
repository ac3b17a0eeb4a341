// Running a screen from a caller that still blocks: the same passes the
// loop makes (gather, update, app_do, move, draw, present), kept inside
// this call until the screen is done.
#include "frontend/screen.h"

#include "frontend/app.h"
#include "frontend/gfx.h"

// The wait before the next pass: what the screen asks, no longer than a
// held volume key allows.
static uint32_t screen_nested_wait(const App *app, const ScreenOps &ops) {
    const InputFrame &frame = app->input.frame;
    uint32_t wait = ops.wait_ms != nullptr ? ops.wait_ms(app, frame) : PLATFORM_WAIT_FOREVER;
    const uint32_t volume = input_volume_wait_ms(app);
    return volume < wait ? volume : wait;
}

bool screen_run_nested(App *app, ScreenId id, int32_t arg) {
    const ScreenOps *ops = screen_ops(id);
    if (screen_legacy_opens(id, arg)) {
        return screen_legacy_run(app, id, arg);
    }
    ops->enter(app, app->input.frame, arg, false);
    ops->draw(app);
    gfx_flip(app);
    for (;;) {
        input_pass(app, screen_nested_wait(app, *ops));
        if (app->quit) {
            return false;
        }
        const ScreenStep step = ops->update(app, &app->input.frame);
        if (!app_do(app, step.action) || step.move == SCREEN_QUIT) {
            app->quit = true;
            return false;
        }
        if (step.move == SCREEN_POP) {
            return true;
        }
        if (step.move == SCREEN_PUSH || step.move == SCREEN_REPLACE) {
            if (!screen_run_nested(app, step.next, step.arg)) {
                return false;
            }
            if (step.move == SCREEN_REPLACE) {
                return true;
            }
            ops->enter(app, app->input.frame, 0, true);
        }
        ops->draw(app);
        gfx_flip(app);
    }
}
