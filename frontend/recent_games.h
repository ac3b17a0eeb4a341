// The games started last: "<data folder>/recent.txt" (formats/recent_list.h),
// updated at every start of a cartridge or a state, and the list screen the
// main menu's "Recent games" opens. Choosing a game starts it as "Load
// Rom" or "Load State" would; one that is gone or no longer loads is
// dropped from the list, and the main menu says "Can't load file !".
#pragma once

#include <cstdint>

#include "formats/recent_list.h"
#include "frontend/screen.h"

struct App;

constexpr const char *RECENT_GAMES_FILE = "recent.txt";

// The list as the file has it (empty when there is none).
RecentList recent_games_read(const App *app);

// `path` (made absolute) becomes the newest entry of the file. false when
// it could not be written (the old file is kept).
bool recent_games_note(const App *app, const char *path);

// Starts entry `index` of the list shown (app->menus.recent); true when it
// loaded. A failure drops the entry from the list and the file.
bool recent_games_start(App *app, int32_t index);

extern const ScreenOps SCREEN_OPS_RECENT;
