// Files dropped on the window, and the window's title and icon.
#include "frontend/app_drop.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "frontend/app.h"
#include "frontend/cart_file.h"
#include "frontend/file_browser.h"
#include "frontend/overlay.h"
#include "frontend/state.h"
#include "platform/platform.h"
#include "platform/platform_surface.h"

// Turns a path left in the input reader's dropped_path into a loaded game, and builds the window's
// title from the session's GameName. An empty first character there means nothing waits;
// app_drop_take empties the buffer, loads through app_load_game and reports the result as an
// overlay message. Paths that fail the checks or have another kind return 1 before any loader
// runs.
int app_load_game(App *app, const char *path) {
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode) || std::strlen(path) >= SETTINGS_PATH_SIZE) {
        return 1;
    }
    switch (file_kind_of(path)) {
    case KIND_CART: return cart_load(app, path, false);
    // Unlike the file browser's loader, this takes a zip as a cartridge whatever browsing.kind
    // says.
    case KIND_ZIP: return cart_load(app, path, true);
    case KIND_STATE: return state_open_file(app, path);
    default: return 1;
    }
}

bool app_drop_waiting(const App *app) {
    return app->input.reader.dropped_path[0] != '\0';
}

void app_drop_take(App *app) {
    char *waiting = app->input.reader.dropped_path;
    if (waiting[0] == '\0') {
        return;
    }
    char path[sizeof app->input.reader.dropped_path];
    std::memcpy(path, waiting, sizeof path);
    // Emptied before the load, so a file that fails is not tried again on the next call.
    waiting[0] = '\0';
    // Cleared first, so a note still there afterwards comes from this load.
    app->session.load_note = nullptr;
    if (app_load_game(app, path) != 0) {
        overlay_message(app, OVERLAY_FAILURE, "Can't load file !");
        return;
    }
    overlay_message(app, OVERLAY_INFO, "%s", app->session.load_note ? app->session.load_note : "File loaded !");
}

constexpr char APP_WINDOW_NAME[] = "ColecoWiz";
constexpr char APP_ICON_FILE[] = "./icon.png";

// The start cartridge is "default" (our demo): the title names no game then.
void app_window_update(App *app) {
    if (platform_window_wants_icon()) {
        if (SDL_Surface *icon = platform_load_image(APP_ICON_FILE)) {
            platform_set_icon(icon);
            platform_free_surface(icon);
        }
    }
    const char *game = app->session.GameName;
    // The 4 spare bytes cover the three of " - ".
    char title[SETTINGS_PATH_SIZE + sizeof APP_WINDOW_NAME + 4];
    if (game[0] == '\0' || std::strcmp(game, "default") == 0) {
        std::snprintf(title, sizeof title, "%s", APP_WINDOW_NAME);
    } else {
        std::snprintf(title, sizeof title, "%s - %s", game, APP_WINDOW_NAME);
    }
    platform_set_title(title);
}
