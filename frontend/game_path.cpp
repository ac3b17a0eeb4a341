#include "frontend/game_path.h"

#include "frontend/app.h"
#include "frontend/save_file.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

// Where a kind of file lies and how its name wraps the game's name.
struct GameFileName {
    const char *folder;
    const char *prefix;
    const char *extension;   // a slot's file has "_<slot>" before it
};

// Indexed by GameFileKind.
static const GameFileName GAME_FILE_NAMES[] = {
    {"set", "", ".set"},
    {"joy", "", ".joy"},
    {"kbd", "", ".kbd"},
    {"cht", "", ".cht"},
    {"txt", "", ".txt"},
    {"save", "sav_", "_resume.stz"},
};

// Indexed by SlotFileKind.
static const GameFileName SLOT_FILE_NAMES[] = {
    {"save", "sav_", ".stz"},
    {"save", "sav_", ".png"},
};

// Every folder a per-game file, a screenshot or a cartridge is kept in.
static const char *const GAME_FOLDERS[] = {"save", "set", "cht", "joy", "kbd", "txt", "scr", "roms"};

// "~" and eight hex digits.
constexpr size_t GAME_NAME_TAG_LENGTH = 9;

// snprintf returns the length it wanted to write, without the terminator, or a negative value on
// error: 255 just fits, 256 means the name was cut.
static bool game_path_fits(int length) {
    return length >= 0 && length < SETTINGS_PATH_SIZE;
}

// FNV-1a: any hash spreading similar names apart will do; this one is short.
static uint32_t game_name_hash(const char *name) {
    uint32_t hash = 2166136261u;
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(name); *c; c++) {
        hash = (hash ^ *c) * 16777619u;
    }
    return hash;
}

void game_file_stem(const char *game, size_t room, char (&stem)[SETTINGS_NAME_SIZE]) {
    const size_t length = strlen(game);
    if (length <= room && length < sizeof stem) {
        memcpy(stem, game, length + 1);
        return;
    }
    size_t keep = room > GAME_NAME_TAG_LENGTH ? room - GAME_NAME_TAG_LENGTH : 0;
    if (keep > length) keep = length;
    if (keep > sizeof stem - 1 - GAME_NAME_TAG_LENGTH) keep = sizeof stem - 1 - GAME_NAME_TAG_LENGTH;
    // Never half a UTF-8 character: its continuation bytes are 10xxxxxx.
    while (keep > 0 && (static_cast<unsigned char>(game[keep]) & 0xC0) == 0x80) keep--;
    memcpy(stem, game, keep);
    snprintf(stem + keep, sizeof stem - keep, "~%08" PRIx32, game_name_hash(game));
}

// `slot` -1 for a file of the game, not of a slot.
static bool game_path_of(const App *app, char (&path)[SETTINGS_PATH_SIZE], const GameFileName &name, int slot) {
    char suffix[32];
    if (slot < 0) {
        snprintf(suffix, sizeof suffix, "%s", name.extension);
    } else {
        snprintf(suffix, sizeof suffix, "_%d%s", slot, name.extension);
    }
    const size_t wrap = strlen(name.prefix) + strlen(suffix);
    char stem[SETTINGS_NAME_SIZE];
    game_file_stem(app->session.GameName, NAME_MAX - wrap, stem);
    return game_path_fits(
        snprintf(path, sizeof path, "%s/%s/%s%s%s", app->session.HomeDir, name.folder, name.prefix, stem, suffix));
}

bool game_file_path(const App *app, char (&path)[SETTINGS_PATH_SIZE], GameFileKind kind) {
    return game_path_of(app, path, GAME_FILE_NAMES[kind], -1);
}

bool game_slot_path(const App *app, char (&path)[SETTINGS_PATH_SIZE], SlotFileKind kind, int slot) {
    return game_path_of(app, path, SLOT_FILE_NAMES[kind], slot);
}

void game_files_make_folders(const App *app) {
    for (const char *folder : GAME_FOLDERS) {
        char path[SETTINGS_PATH_SIZE];
        // A folder whose path is too long is skipped and the others are still handled.
        if (game_path_fits(snprintf(path, sizeof path, "%s/%s", app->session.HomeDir, folder))) {
            mkdir(path, 0777);   // an existing folder makes this fail harmlessly
            save_file_remove_leftovers(path);
        }
    }
}
