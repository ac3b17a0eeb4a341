// The one-line yes/no question.
#include "frontend/screen_confirm.h"

#include <cstdio>

#include "frontend/app_state.h"
#include "frontend/kbd_words.h"
#include "frontend/menu.h"
#include "frontend/menu_main.h"

constexpr ButtonMask CONFIRM_BITS = 0xFFFF;

// There is one ConfirmState for the whole App, so a new question replaces the last one's text and
// answers. Nothing shows until the loop carries out the returned push.
ScreenStep screen_confirm(App *app, void (*draw_below)(App *app), int x, int y, const char *question,
                          AppAction yes, ScreenMove yes_move) {
    ConfirmState &confirm = app->menus.confirm;
    // X says yes: the desktop names the key that plays it.
    kbd_words_name_button(question, "X", BUTTON_X, confirm.question, sizeof confirm.question);
    confirm.x = x;
    confirm.y = y;
    confirm.draw_below = draw_below;
    confirm.yes = yes;
    confirm.yes_move = yes_move;
    // Zero matches no button, so a second answer left by an earlier screen_confirm_or cannot fire,
    // though its action and move stay in the state.
    confirm.other_button = 0;
    return screen_push(SCREEN_CONFIRM);
}

ScreenStep screen_confirm_or(App *app, void (*draw_below)(App *app), int x, int y, const char *question,
                             AppAction yes, ScreenMove yes_move, ButtonMask other_button, AppAction other,
                             ScreenMove other_move) {
    // Has to run before the fields below are set, because it clears other_button.
    const ScreenStep step = screen_confirm(app, draw_below, x, y, question, yes, yes_move);
    ConfirmState &confirm = app->menus.confirm;
    confirm.other_button = other_button;
    confirm.other = other;
    confirm.other_move = other_move;
    return step;
}

static void confirm_enter(App *app, const InputFrame &frame, int32_t, bool) {
    app->menus.confirm.repeat = input_repeat_start(CONFIRM_BITS, frame);
}

// The first button that comes answers.
static ScreenStep confirm_update(App *app, InputFrame *frame) {
    ConfirmState &confirm = app->menus.confirm;
    ButtonMask mask = 0;
    while (input_repeat_next(&confirm.repeat, frame, true, &mask)) {
        // An empty mask is no answer; without this it would fall through to the pop and count as a
        // no.
        if (mask == 0) {
            continue;
        }
        // Tested first, so X wins when both answer buttons arrive in one mask.
        if (mask & BUTTON_X) {
            return screen_do(confirm.yes, confirm.yes_move);
        }
        if (mask & confirm.other_button) {
            return screen_do(confirm.other, confirm.other_move);
        }
        // A no carries no action, just the pop.
        return SCREEN_STEP_POP;
    }
    return SCREEN_STEP_STAY;
}

static void confirm_draw(App *app) {
    const ConfirmState &confirm = app->menus.confirm;
    // The screen below is drawn first so that the question lies on top of it; with a null
    // draw_below only the text is drawn.
    if (confirm.draw_below != nullptr) {
        confirm.draw_below(app);
    }
    gfx_print(app, confirm.x, confirm.y, confirm.question, menu_colour(app, MENU_RED));
}

static uint32_t confirm_wait_ms(const App *, const InputFrame &) {
    return PLATFORM_WAIT_FOREVER;   // held buttons pass over; only a new one answers
}

const ScreenOps SCREEN_OPS_CONFIRM = {"confirmation", confirm_enter, confirm_update, confirm_draw, confirm_wait_ms};

static void exit_prompt_enter(App *app, const InputFrame &frame, int32_t, bool uncovered) {
    // Called only to fill the shared state: the push it returns is dropped, since this screen is
    // already the one being entered. Refilling on each entry also replaces whatever another
    // confirmation left there.
    screen_confirm(app, menu_main_draw, MENU_MAIN_MESSAGE_X, MENU_MAIN_MESSAGE_Y, "press X to confirm !",
                   AppAction{APP_ACTION_MENU_EXIT, 0, false}, SCREEN_QUIT);
    confirm_enter(app, frame, 0, uncovered);
}

// Only the enter step differs from the plain confirmation: this screen sets its own question, so
// it can be pushed by its id alone.
const ScreenOps SCREEN_OPS_EXIT_PROMPT = {"exit prompt", exit_prompt_enter, confirm_update, confirm_draw,
                                          confirm_wait_ms};
