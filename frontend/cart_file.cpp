// Cartridge files: reading them, the ".zip" retry on the name, and what a
// load does to the current game.
#include "frontend/cart_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "formats/cart.h"
#include "formats/cart_image.h"
#include "frontend/app_console.h"
#include "frontend/app_state.h"
#include "frontend/app_rewind.h"
#include "frontend/cheat.h"
#include "frontend/file_bytes.h"
#include "frontend/kbd_file.h"
#include "frontend/recent_games.h"
#include "frontend/resume.h"
#include "frontend/state.h"

// The cartridge bytes of a plain file, read and checked before anything of
// the running game is touched (formats/cart_image.h); *cut when that left
// some of the file out. A size no cartridge has is told on standard error.
static bool cart_read_plain(const char *path, std::vector<uint8_t> *bytes, size_t *placed, bool *cut) {
    *cut = false;
    if (!file_read(path, CART_MAX_BYTES + 1, bytes)) {
        return false;
    }
    const CartImageVerdict verdict = cart_image_plain(bytes->data(), bytes->size(), placed);
    if (verdict == CART_IMAGE_SIZE_REFUSED) {
        fprintf(stderr, "can't load %s: %s\n", path, CART_SIZE_REFUSED_TEXT);
    }
    *cut = verdict == CART_IMAGE_ACCEPTED && cart_image_cut(bytes->size(), *placed);
    return verdict == CART_IMAGE_ACCEPTED;
}

static void cart_insert(App *app, const std::vector<uint8_t> &bytes, size_t placed) {
    cart_image_insert(app->machine, bytes.data(), placed);
    app_rewind_clear(app);
}

bool cart_load_file(App *app, const char *path) {
    std::vector<uint8_t> bytes;
    size_t placed = 0;
    bool cut = false;
    if (!cart_read_plain(path, &bytes, &placed, &cut)) {
        return false;
    }
    cart_insert(app, bytes, placed);
    return true;
}

// The game is named after the file without its extension.
static void cart_select_game(App *app, const char *path) {
    char name[CART_PATH_SIZE];
    snprintf(name, sizeof name, "%s", path);
    char *dot = strrchr(name, '.');
    if (dot) *dot = '\0';
    game_files_select(app, name);
}

static bool cart_read_archive(const char *path, std::vector<uint8_t> *bytes) {
    return file_read(path, CART_ZIP_FILE_LIMIT + 1, bytes) && cart_image_is_archive(bytes->data(), bytes->size());
}

// The archive as named; failing that, the same name with ".zip" appended,
// which then stays in `path` for the rest of the load. The retry is not
// made when the longer name would not fit the path buffer.
static bool cart_open_archive(char *path, std::vector<uint8_t> *bytes) {
    if (cart_read_archive(path, bytes)) {
        return true;
    }
    static const char suffix[] = ".zip";
    const size_t length = strlen(path);
    if (length + sizeof suffix > CART_PATH_SIZE) {
        return false;
    }
    memcpy(path + length, suffix, sizeof suffix);
    return cart_read_archive(path, bytes);
}

// The first entry of the archive that is a cartridge (formats/cart.h
// tells which are tried, in which order); *cut when it was longer than
// what was placed, which only a full 32 KB can be (the entry's length is
// then read once more: such an entry is below 64 KB).
static bool cart_read_zip(char *path, std::vector<uint8_t> *bytes, size_t *placed, bool *cut) {
    *cut = false;
    std::vector<uint8_t> archive;
    bytes->assign(CART_MAX_BYTES, 0);
    size_t entry_size = 0;
    if (!cart_open_archive(path, &archive) ||
        !cart_image_zip_entry(archive.data(), archive.size(), bytes->data(), bytes->size(), placed, &entry_size)) {
        return false;
    }
    *cut = cart_image_cut(entry_size, *placed);
    return true;
}

bool cart_read_file(const char *path, bool is_zip, std::vector<uint8_t> *bytes, size_t *placed) {
    if (!path || strlen(path) >= CART_PATH_SIZE) return false;
    char name[CART_PATH_SIZE];   // the ".zip" retry may lengthen it
    strcpy(name, path);
    bool cut = false;
    return is_zip ? cart_read_zip(name, bytes, placed, &cut) : cart_read_plain(name, bytes, placed, &cut);
}

// Everything is read and checked first: a refused file leaves the running
// cartridge, the game's name and its save slots as they were.
int cart_load(App *app, const char *path, bool is_zip) {
    // A path cut to fit the buffer would name another file.
    if (!path || strlen(path) >= CART_PATH_SIZE) return 1;
    char name[CART_PATH_SIZE];   // the ".zip" retry may lengthen it
    strcpy(name, path);
    std::vector<uint8_t> bytes;
    size_t placed = 0;
    bool cut = false;
    if (!(is_zip ? cart_read_zip(name, &bytes, &placed, &cut) : cart_read_plain(name, &bytes, &placed, &cut))) {
        return 1;
    }
    // Loaded all the same, as the console would show the first 32 KB; but
    // the user hears why the game may not work.
    app->session.load_note = cut ? CART_CUT_SHORT_TEXT : nullptr;
    if (cut) {
        fprintf(stderr, "%s: %s\n", name, CART_CUT_TEXT);
    }
    resume_keep(app);   // the game left
    cart_select_game(app, name);
    cart_insert(app, bytes, placed);
    app_reset_console(app);
    kbd_load(app);
    joy_load(app);
    cheat_load(app);
    settings_load(app);
    resume_note_offer(app);
    recent_games_note(app, path);
    return 0;
}
