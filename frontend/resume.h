// Resume: a game left (the program ends, another game or state is loaded)
// is kept as an automatic state, "save/sav_<game>_resume.stz", in the format
// of the slots and written through a temporary file, so a crash never
// leaves half of it. The next start of that cartridge asks once whether to
// continue from it (X yes, anything else starts fresh). The program-wide
// setting "resume" switches both off; the start cartridge "default" is
// never kept.
#pragma once

#include "frontend/settings.h"

struct App;

// "<HomeDir>/save/sav_<game>_resume.stz" of the current game; false when the
// path does not fit.
bool resume_path(const App *app, char (&path)[SETTINGS_PATH_SIZE]);

// Keeps the running game as its resume state, when resume is on and the
// game is not the start cartridge. 0, or a StateFailure (nothing kept).
int resume_keep(App *app);

// After a cartridge started: whether its resume state is there to be
// offered (session.resume_offer set accordingly).
void resume_note_offer(App *app);

// Continues the current game from its resume state. 0, or a StateFailure
// with the fresh start left running and a message saying why.
int resume_load(App *app);
