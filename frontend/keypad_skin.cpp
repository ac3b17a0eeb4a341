// The keypad's skin: finding the skin folders, loading and freeing the
// twelve pictures, placing the keypad and drawing it.
#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontend/app.h"
#include "frontend/browser.h"
#include "frontend/keypad.h"
#include "platform/platform.h"
#include "platform/platform_surface.h"

constexpr const char *KEYPAD_DEFAULT_SKIN = "default/";
constexpr int KEYPAD_PATH_SIZE = 256;

int keypad_layer(const KeypadState *keypad) {
    const KeypadState &keypad_state = *keypad;
    return (2 * keypad_state.page + keypad_state.r_held) % KEYPAD_LAYERS;
}

// The names of an earlier scan are heap copies; a rescan replaces them.
static void keypad_forget_skin_names(KeypadState &keypad_state) {
    for (char *&name : keypad_state.skin_names) {
        std::free(name);
        name = nullptr;
    }
}

static int keypad_find_default_skin(const KeypadState &keypad_state, int count) {
    for (int i = 0; i < count; i++) {
        if (strcasecmp(keypad_state.skin_names[i], KEYPAD_DEFAULT_SKIN) == 0) {
            return i;
        }
    }
    return 0;
}

// snprintf for messages, which may be cut to their buffer.
static void keypad_text(char *out, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
static void keypad_text(char *out, size_t size, const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(out, size, format, arguments);
    va_end(arguments);
}

// The working folder's full path and `name` after it, for messages that
// must say where the program looked (it may have been started elsewhere).
static void keypad_full_path(const char *name, char *out, size_t size) {
    char folder[KEYPAD_PATH_SIZE * 2];
    if (getcwd(folder, sizeof folder) == nullptr) {
        std::strcpy(folder, ".");
    }
    const char *relative = std::strncmp(name, "./", 2) == 0 ? name + 2 : name;
    keypad_text(out, size, "%s/%s", std::strcmp(folder, "/") == 0 ? "" : folder, relative);
}

static void keypad_report(KeypadState &keypad_state, const char *text) {
    keypad_text(keypad_state.problem, sizeof keypad_state.problem, "%s", text);
    std::fprintf(stderr, "%s\n", keypad_state.problem);
}

bool keypad_scan_skins(App *app) {
    KeypadState &keypad_state = app->input.keypad;
    keypad_forget_skin_names(keypad_state);
    DIR *folder = opendir(KEYPAD_SKIN_DIR);
    const int reason = errno;
    if (folder != nullptr) closedir(folder);
    const int count = folder == nullptr ? 0
                                        : list_subfolders(app->browser, KEYPAD_SKIN_DIR, KEYPAD_MAX_SKINS,
                                                          keypad_state.skin_names);
    keypad_state.skin_last = count - 1;
    if (count == 0) {
        std::printf("no keyboard skin in %s directory !\n", KEYPAD_SKIN_DIR);
        char where[KEYPAD_PROBLEM_SIZE / 2], text[KEYPAD_PROBLEM_SIZE];
        keypad_full_path(KEYPAD_SKIN_DIR, where, sizeof where);
        if (folder == nullptr) {
            keypad_text(text, sizeof text, "no keyboard skin: can't open the folder %s (%s)", where,
                        std::strerror(reason));
        } else {
            keypad_text(text, sizeof text, "no keyboard skin: the folder %s holds no skin folder", where);
        }
        keypad_report(keypad_state, text);
        return false;
    }
    // Any index outside the names, not only the -1 of "never chosen",
    // gets the default: the index picks a name to build a path from.
    if (keypad_state.skin_index >= 0 && keypad_state.skin_index < count) {
        return true;
    }
    keypad_state.rescan = 0;
    keypad_state.skin_index = keypad_find_default_skin(keypad_state, count);
    return true;
}

static void keypad_free_images(KeypadState &keypad_state) {
    for (SDL_Surface *&image : keypad_state.images) {
        platform_free_surface(image);
        image = nullptr;
    }
}

// "./graphics/" + skin name + image name. A path too long for its buffer
// counts as a picture that cannot be loaded (the cut path names another file).
static SDL_Surface *keypad_load_image(const KeypadState &keypad_state, int k, char (&path)[KEYPAD_PATH_SIZE]) {
    const char *skin = keypad_state.skin_names[keypad_state.skin_index];
    const int n = std::snprintf(path, sizeof path, "%s%s%s", KEYPAD_SKIN_DIR, skin ? skin : "",
                                keypad_image_names[k]);
    if (skin == nullptr || n < 0 || static_cast<size_t>(n) >= sizeof path) {
        return nullptr;
    }
    return platform_load_image(path);
}

bool keypad_load_skin(App *app) {
    KeypadState &keypad_state = app->input.keypad;
    if (keypad_state.skin_loaded) {
        return true;
    }
    // An index outside the scanned names (never scanned, or set out of
    // range) is mended by a scan, which picks the default skin.
    const bool index_valid = keypad_state.skin_index >= 0 && keypad_state.skin_index <= keypad_state.skin_last;
    if ((keypad_state.rescan || !index_valid) && !keypad_scan_skins(app)) {
        return false;
    }
    char path[KEYPAD_PATH_SIZE];
    for (int k = 0; k < KEYPAD_IMAGE_COUNT; k++) {
        keypad_state.images[k] = keypad_load_image(keypad_state, k, path);
        if (keypad_state.images[k] == nullptr) {
            keypad_free_images(keypad_state);
            std::printf("can't load image %s\n", path);
            char where[KEYPAD_PROBLEM_SIZE / 2], text[KEYPAD_PROBLEM_SIZE];
            keypad_full_path(path, where, sizeof where);
            keypad_text(text, sizeof text, "can't load the keyboard skin's image %s (%s)", where, platform_error());
            keypad_report(keypad_state, text);
            return false;
        }
    }
    keypad_state.skin_loaded = 1;
    return true;
}

void keypad_free_skin(App *app) {
    keypad_free_images(app->input.keypad);
    app->input.keypad.skin_loaded = 0;
}

void keypad_release(App *app) {
    keypad_free_skin(app);
    keypad_forget_skin_names(app->input.keypad);
}

bool keypad_reload_skin(App *app) {
    keypad_free_skin(app);
    return keypad_load_skin(app);
}

void keypad_init(App *app, SDL_Surface *surface) {
    app->input.keypad.target = surface;
    keypad_place(app, 0, 0);
}

void keypad_place(App *app, int dx, int dy) {
    KeypadState &keypad_state = app->input.keypad;
    if (keypad_state.target == nullptr) {
        return;
    }
    keypad_state.x = platform_surface_width(keypad_state.target) + dx - KEYPAD_SIZE;
    keypad_state.y = platform_surface_height(keypad_state.target) + dy - KEYPAD_SIZE;
}

void keypad_draw(App *app) {
    KeypadState &keypad_state = app->input.keypad;
    keypad_state.dirty = 0;
    if (!keypad_state.skin_loaded || keypad_state.target == nullptr) {
        return;
    }
    const int base = KEYPAD_IMAGES_PER_LAYER * keypad_layer(&keypad_state);
    const bool centre = keypad_state.col == 1 && keypad_state.row == 1;
    platform_blit(keypad_state.images[base + (centre ? KEYPAD_IMAGE_CENTRE : KEYPAD_IMAGE_OUTER)], nullptr,
                  keypad_state.target, keypad_state.x, keypad_state.y);
    const PlatformRect tile = {KEYPAD_TILE_SIZE * keypad_state.col, KEYPAD_TILE_SIZE * keypad_state.row,
                               KEYPAD_TILE_SIZE, KEYPAD_TILE_SIZE};
    platform_blit(keypad_state.images[base + KEYPAD_IMAGE_TILES], &tile, keypad_state.target,
                  keypad_state.x + KEYPAD_CELL_STEP * keypad_state.col,
                  keypad_state.y + KEYPAD_CELL_STEP * keypad_state.row);
}
