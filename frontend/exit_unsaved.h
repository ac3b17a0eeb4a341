// Leaving the program while the comment editor's document holds text that
// is not saved (the editor was left with "Y leave": the text stays in
// memory for the run): one question first, X saves and leaves, Y drops the
// text and leaves, any other button stays. A save that fails says why in
// the question, which stays for a retry. Closing the window again while it
// asks leaves without saving.
#pragma once

#include "frontend/screen.h"

struct App;

// Leaving must ask first: unsaved text, and the question is not up yet.
bool exit_unsaved_asks(const App *app);

// Fills the question (frontend/screen_confirm.h); the step opens it.
ScreenStep exit_unsaved_question(App *app);

// X: the document saved. true when it was (the program may end); false
// with the reason in the question.
bool exit_unsaved_save(App *app);

// Y: the text is let go; the program may end.
void exit_unsaved_drop(App *app);
