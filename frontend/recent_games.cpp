// The recent games' file and what starting one of them does.
#include "frontend/recent_games.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "frontend/app.h"
#include "frontend/app_drop.h"
#include "frontend/file_bytes.h"
#include "frontend/save_file.h"

static bool recent_file_path(const App *app, char (&path)[SETTINGS_PATH_SIZE]) {
    const int n = std::snprintf(path, sizeof path, "%s/%s", app->session.HomeDir, RECENT_GAMES_FILE);
    return n >= 0 && n < static_cast<int>(sizeof path);
}

// A list is a few kilobytes; anything beyond is no list of ours.
constexpr size_t RECENT_FILE_MAX = (RECENT_MAX + 1) * (RECENT_PATH_MAX + 2);

RecentList recent_games_read(const App *app) {
    char path[SETTINGS_PATH_SIZE];
    std::vector<uint8_t> bytes;
    // A path that does not fit and a failed read both end as an empty list, so callers cannot tell
    // them from having no recent games.
    if (!recent_file_path(app, path) || !file_read(path, RECENT_FILE_MAX, &bytes)) {
        return RecentList{};
    }
    return recent_list_parse(reinterpret_cast<const char *>(bytes.data()), bytes.size());
}

static bool recent_games_write(const App *app, const RecentList &list) {
    char path[SETTINGS_PATH_SIZE];
    const std::string text = recent_list_format(list);
    return recent_file_path(app, path) && save_file_write(path, text.data(), text.size()) == 0;
}

bool recent_games_note(const App *app, const char *path) {
    char full[PATH_MAX];
    // realpath needs the file to exist and resolves links, so the entry does not depend on the
    // folder the program was started in.
    if (realpath(path, full) == nullptr) {
        return false;
    }
    RecentList list = recent_games_read(app);
    // The whole file is read, changed and written again; when recent_list_add refuses the path,
    // nothing is written.
    return recent_list_add(&list, full) && recent_games_write(app, list);
}

bool recent_games_start(App *app, int32_t index) {
    RecentList &list = app->menus.recent;
    if (index < 0 || index >= static_cast<int32_t>(list.paths.size())) {
        return false;
    }
    // A copy, because the entry belongs to app->menus.recent, which app_load_game can reach
    // through `app` and which is replaced below.
    const std::string path = list.paths[static_cast<size_t>(index)];
    // Cleared before the load, so a note left by an earlier one is not taken for this one's.
    app->session.load_note = nullptr;
    if (app_load_game(app, path.c_str()) == 0) {
        return true;
    }
    // Read again: the file, not the copy shown, is what is kept.
    RecentList kept = recent_games_read(app);
    RecentList without;
    // Drops each entry equal to the path, and the others keep their order.
    for (const std::string &entry : kept.paths) {
        if (entry != path) {
            without.paths.push_back(entry);
        }
    }
    recent_games_write(app, without);
    list = without;
    return false;
}
