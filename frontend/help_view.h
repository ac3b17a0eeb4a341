// The help viewer: "./help.txt" as a page of 23 lines over the help
// picture, scrolled a line with UP and DOWN and a page with LEFT and RIGHT;
// SELECT goes back. The file is read once a run, on the first visit, and
// the page stays where it was between visits.
#pragma once

#include <cstdint>

#include "frontend/screen.h"

struct App;

constexpr int HELP_MAX_LINES = 4096;
constexpr int HELP_LINE_LIMIT = 511;     // a longer line is read as several
// The rows the text routine draws on the 240-line screen (rows at y 0 to
// 220; one at 230 would not fit): a page moves by what it shows.
constexpr int HELP_PAGE_ROWS = 23;
constexpr int HELP_ROW_WIDTH = 53;       // characters shown of each line
constexpr const char *HELP_PATH = "./help.txt";

// The viewer as a screen: enter reads the text when it is not read yet.
extern const ScreenOps SCREEN_OPS_HELP;

// Reads the help file when it has not been read yet (a missing file gives
// the one line "no help file found !").
void help_read(App *app);

// Draws the page (no flip).
void help_draw(App *app);
