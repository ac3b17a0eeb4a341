// Carrying out what the file browser and the comment editor ask for: the
// loaders of the chosen file's kind, deleting a file, saving the editor's
// text. Only here do those screens' choices reach the machine, the
// session and the user's files; what became of it goes into the App's
// screen_outcome and, for the screen that asked, into its own state.
#pragma once

#include "frontend/action.h"

struct App;

// Carries out one of the files family's actions; true (none of them ends
// the program).
bool app_do_files(App *app, AppAction action);
