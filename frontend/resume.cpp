// The automatic state of the game left, and continuing from it.
#include "frontend/resume.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "frontend/app.h"
#include "frontend/game_path.h"
#include "frontend/overlay.h"
#include "frontend/state.h"

// Named like the slots' files, so that the browser's "Load State" gives it
// the game's own name; a long name is cut as theirs are.
bool resume_path(const App *app, char (&path)[SETTINGS_PATH_SIZE]) {
    return game_file_path(app, path, GAME_FILE_RESUME);
}

// The start cartridge is our demo: continuing it means nothing.
static bool resume_applies(const App *app) {
    const char *game = app->session.GameName;
    return app->program.resume != 0 && game[0] != '\0' && std::strcmp(game, "default") != 0;
}

int resume_keep(App *app) {
    char path[SETTINGS_PATH_SIZE];
    if (!resume_applies(app)) {
        return 0;
    }
    if (!resume_path(app, path)) {
        return STATE_FAIL_NAME;
    }
    return state_save_file(app, path);
}

void resume_note_offer(App *app) {
    char path[SETTINGS_PATH_SIZE];
    struct stat info;
    app->session.resume_offer =
        resume_applies(app) && resume_path(app, path) && stat(path, &info) == 0 && S_ISREG(info.st_mode) ? 1 : 0;
}

int resume_load(App *app) {
    app->session.resume_offer = 0;
    char path[SETTINGS_PATH_SIZE];
    const int result = resume_path(app, path) ? state_load_file(app, path) : STATE_FAIL_NAME;
    if (result != 0) {
        // The handheld shows no messages over the game: standard error keeps it there.
        std::fprintf(stderr, "colecowiz: can't resume %s: %s\n", path, state_failure_text(result, 0));
        overlay_message(app, OVERLAY_FAILURE, "Can't resume: %s", state_failure_text(result, 0));
    }
    return result;
}
