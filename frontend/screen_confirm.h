// Confirmations: a one-line question in red over the screen it was asked
// from, for a step that throws something away (Delete Slot, the right
// shoulder's reset) and for leaving the program ("Exit"). The buttons held
// when it comes up are passed over; then X says yes and any other button
// no. Yes carries out the given action with the given move (POP, or QUIT);
// no only goes back. The screen asking reads app->screen_outcome when it
// is uncovered: NONE after a no.
#pragma once

#include "frontend/action.h"
#include "frontend/screen.h"

struct App;

// Fills the question and what yes does; returns the step that opens it.
ScreenStep screen_confirm(App *app, void (*draw_below)(App *app), int x, int y, const char *question,
                          AppAction yes, ScreenMove yes_move = SCREEN_POP);

// The same with a second answer: `other_button` carries out `other` with
// `other_move`; X still says yes, any other button no.
ScreenStep screen_confirm_or(App *app, void (*draw_below)(App *app), int x, int y, const char *question,
                             AppAction yes, ScreenMove yes_move, ButtonMask other_button, AppAction other,
                             ScreenMove other_move);

extern const ScreenOps SCREEN_OPS_CONFIRM;
// "press X to confirm !" over the main menu; yes leaves the program.
extern const ScreenOps SCREEN_OPS_EXIT_PROMPT;
