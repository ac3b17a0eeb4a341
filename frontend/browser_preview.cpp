// The browser's previews: which games have a comment file in "txt/" and a
// save-state thumbnail in "save/", indexed once per browse, and the
// preview of the file under the cursor taken from them.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/app.h"
#include "frontend/file_bytes.h"
#include "frontend/file_browser.h"
#include "frontend/game_path.h"
#include "frontend/picture_file.h"

// The index's key of a game: ASCII letters in lower case, as strcasecmp
// compares them.
static std::string preview_key(const std::string &game) {
    std::string key = game;
    for (char &c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

// "<HomeDir>/<sub>" (or with "/<file>"); false when it does not fit PATH_MAX.
static bool preview_path(const App *app, const char *sub, const char *file, char (&out)[BROWSER_PATH_SIZE]) {
    const int n = file == nullptr ? std::snprintf(out, sizeof out, "%s/%s", app->session.HomeDir, sub)
                                  : std::snprintf(out, sizeof out, "%s/%s/%s", app->session.HomeDir, sub, file);
    return n >= 0 && n < static_cast<int>(sizeof out);
}

// Each plain, non-hidden file of "<HomeDir>/<sub>" whose extension is
// `extension` (any case): `game_of` names its game (false: not one of
// ours); the first file of a game stands for all of its files.
static void preview_index(App *app, const char *sub, const char *extension, PreviewIndex *pairs,
                          bool (*game_of)(const char *name, const char *dot, std::string *game)) {
    pairs->clear();
    char folder[BROWSER_PATH_SIZE];
    if (!preview_path(app, sub, nullptr, folder)) {
        return;
    }
    DIR *dir = opendir(folder);
    if (dir == nullptr) {
        return;
    }
    while (const dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        const char *dot = std::strrchr(name, '.');
        if (name[0] == '.' || dot == nullptr || strcasecmp(dot, extension) != 0 ||
            browser_entry_is_folder(folder, entry)) {
            continue;
        }
        std::string game;
        if (game_of(name, dot, &game)) {
            pairs->emplace(preview_key(game), name);   // the first file of a game stays
        }
    }
    closedir(dir);
}

static bool preview_comment_game(const char *name, const char *dot, std::string *game) {
    game->assign(name, dot);
    return true;
}

// "sav_<game>_<slot>.png": the game is what lies between "sav_" and the
// last "_".
static bool preview_thumb_game(const char *name, const char *, std::string *game) {
    const char *last = std::strrchr(name, '_');
    if (strncasecmp(name, "sav_", 4) != 0 || last == nullptr || last < name + 4) {
        return false;
    }
    game->assign(name + 4, last);
    return true;
}

void preview_index_comments(App *app) {
    preview_index(app, "txt", ".txt", &app->browsing.comments, preview_comment_game);
}

void preview_index_thumbs(App *app) {
    preview_index(app, "save", ".png", &app->browsing.thumbs, preview_thumb_game);
}

// The game a browsed file names: the name after its last "/", without its
// extension.
static std::string preview_game_of(const char *name) {
    const char *slash = std::strrchr(name, '/');
    const char *base = slash == nullptr ? name : slash + 1;
    const char *dot = std::strrchr(base, '.');
    return dot == nullptr ? std::string(base) : std::string(base, dot);
}

bool preview_comment_line(App *app, const char *name, char *out, int size) {
    const std::string game = preview_game_of(name);
    if (game.empty() || size <= 0) {
        return false;
    }
    const auto pair = app->browsing.comments.find(preview_key(game));
    if (pair != app->browsing.comments.end()) {
        char path[BROWSER_PATH_SIZE];
        if (!preview_path(app, "txt", pair->second.c_str(), path)) {
            return false;
        }
        FILE *file = file_open_for_reading(path);
        if (file == nullptr) {
            return false;
        }
        char line[BROWSER_COMMENT_LINE + 1];
        const bool read = std::fgets(line, sizeof line, file) != nullptr;
        std::fclose(file);
        if (!read) {
            return false;
        }
        line[std::strcspn(line, "\n")] = '\0';
        line[std::strcspn(line, "\r")] = '\0';
        std::snprintf(out, static_cast<size_t>(size), "%s", line);
        return true;
    }
    return false;
}

bool preview_load_thumb(App *app, const char *name) {
    const std::string game = preview_game_of(name);
    if (game.empty() || app->screen.preview == nullptr) {
        return false;
    }
    // A long game name is cut in its slot files' names ("sav_" and "_0.png"
    // around it): looked up as they name it.
    char stem[SETTINGS_NAME_SIZE];
    game_file_stem(game.c_str(), NAME_MAX - std::strlen("sav__0.png"), stem);
    const auto pair = app->browsing.thumbs.find(preview_key(stem));
    char path[BROWSER_PATH_SIZE];
    return pair != app->browsing.thumbs.end() && preview_path(app, "save", pair->second.c_str(), path) &&
           picture_read_png(app->screen.preview, path) != 0;
}
