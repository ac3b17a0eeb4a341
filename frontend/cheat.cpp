// The session's cheat table: applying it and its ".cht" file.
#include "frontend/cheat.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "frontend/app.h"
#include "frontend/config_file.h"
#include "frontend/file_bytes.h"
#include "frontend/game_path.h"
#include "frontend/save_file.h"

// Through the console's own write path, which keeps the mirrors equal.
void cheat_apply(App *app) {
    ColecoBus bus{app->machine};
    for (const Cheat &cheat : app->session.cheats) {
        if (cheat.state == CHEAT_ENABLED && cheat_address_in_ram(app->machine, cheat.address)) {
            bus.mem_write(cheat.address, cheat.value);
        }
    }
}

// The whole of a regular file of at most CONFIG_FILE_LIMIT bytes; false for
// anything else (a link to a device, a read that stops early, a file too
// long to be a cheat file).
static bool cheat_read_whole(const char *path, std::vector<uint8_t> *text) {
    struct stat status;
    if (stat(path, &status) != 0 || !S_ISREG(status.st_mode) || static_cast<size_t>(status.st_size) > CONFIG_FILE_LIMIT) {
        return false;
    }
    return file_read(path, CONFIG_FILE_LIMIT, text) && text->size() == static_cast<size_t>(status.st_size);
}

int cheat_load_file(App *app, const char *path) {
    std::vector<uint8_t> text;
    if (!cheat_read_whole(path, &text)) {
        return 1;
    }
    cheat_parse(reinterpret_cast<const char *>(text.data()), text.size(), app->session.cheats);
    return 0;
}

int cheat_load(App *app) {
    char path[SETTINGS_PATH_SIZE];
    if (!game_file_path(app, path, GAME_FILE_CHEATS)) {
        // A game whose file cannot exist has no cheats.
        cheat_parse("", 0, app->session.cheats);
        return 0;
    }
    struct stat status;
    if (stat(path, &status) != 0 && errno == ENOENT) {
        cheat_parse("", 0, app->session.cheats);
        return 0;
    }
    // Another game's cheats never stay: a file that fails gives none.
    if (cheat_load_file(app, path) != 0) {
        cheat_parse("", 0, app->session.cheats);
        return 1;
    }
    return 0;
}

int cheat_save(App *app) {
    char path[SETTINGS_PATH_SIZE];
    if (!game_file_path(app, path, GAME_FILE_CHEATS)) {
        return 1;
    }
    char text[CHEAT_FILE_CAPACITY];
    const size_t length = cheat_format(app->session.cheats, text, sizeof text);
    return save_file_write(path, text, length);
}

bool cheat_from_list_line(App *app, int slot, const char *line) {
    if (slot < 0 || slot >= CHEAT_COUNT) {
        return false;
    }
    return cheat_parse_list_line(line, &app->session.cheats[slot]);
}
