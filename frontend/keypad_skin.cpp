// The keypad's skin: finding the skin folders, loading and freeing the
// twelve pictures, placing the keypad and drawing it.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "frontend/settings.h"
#include "frontend/keypad.h"
#include "frontend/browser.h"

KeypadState keypad_state = KEYPAD_STATE_START;
int32_t keypad_active = 0;

constexpr const char *KEYPAD_DEFAULT_SKIN = "default/";
constexpr int KEYPAD_PATH_SIZE = 256;

int keypad_layer() {
    return (2 * keypad_state.page + keypad_state.r_held) % KEYPAD_LAYERS;
}

// The names of an earlier scan are heap copies; a rescan replaces them.
static void keypad_forget_skin_names() {
    for (char *&name : settings.keypad_skin_names) {
        std::free(name);
        name = nullptr;
    }
}

static int keypad_find_default_skin(int count) {
    for (int i = 0; i < count; i++) {
        if (strcasecmp(settings.keypad_skin_names[i], KEYPAD_DEFAULT_SKIN) == 0) {
            return i;
        }
    }
    return 0;
}

void keypad_scan_skins() {
    keypad_forget_skin_names();
    const int count = list_subfolders(KEYPAD_SKIN_DIR, KEYPAD_MAX_SKINS, settings.keypad_skin_names);
    keypad_state.skin_last = count - 1;
    if (count == 0) {
        std::printf("no keyboard skin in %s directory !\n", KEYPAD_SKIN_DIR);
        std::exit(1);
    }
    // Any index outside the names, not only the -1 of "never chosen",
    // gets the default: the index picks a name to build a path from.
    if (keypad_state.skin_index >= 0 && keypad_state.skin_index < count) {
        return;
    }
    keypad_state.rescan = 0;
    keypad_state.skin_index = keypad_find_default_skin(count);
}

static void keypad_free_images() {
    for (SDL_Surface *&image : keypad_state.images) {
        if (image != nullptr) {
            SDL_FreeSurface(image);
            image = nullptr;
        }
    }
}

// "./graphics/" + skin name + image name. A path too long for its buffer
// counts as a picture that cannot be loaded (the cut path names another file).
static SDL_Surface *keypad_load_image(int k, char (&path)[KEYPAD_PATH_SIZE]) {
    const char *skin = settings.keypad_skin_names[keypad_state.skin_index];
    const int n = std::snprintf(path, sizeof path, "%s%s%s", KEYPAD_SKIN_DIR, skin ? skin : "",
                                keypad_image_names[k]);
    if (skin == nullptr || n < 0 || static_cast<size_t>(n) >= sizeof path) {
        return nullptr;
    }
    return IMG_Load(path);
}

void keypad_load_skin() {
    if (keypad_state.skin_loaded) {
        return;
    }
    // An index outside the scanned names (never scanned, or set out of
    // range) is mended by a scan, which picks the default skin.
    const bool index_valid = keypad_state.skin_index >= 0 && keypad_state.skin_index <= keypad_state.skin_last;
    if (keypad_state.rescan || !index_valid) {
        keypad_scan_skins();
    }
    char path[KEYPAD_PATH_SIZE];
    for (int k = 0; k < KEYPAD_IMAGE_COUNT; k++) {
        keypad_state.images[k] = keypad_load_image(k, path);
        if (keypad_state.images[k] == nullptr) {
            keypad_free_images();
            std::printf("can't load image %s\n", path);
            std::exit(1);
        }
    }
    keypad_state.skin_loaded = 1;
}

void keypad_free_skin() {
    keypad_free_images();
    keypad_state.skin_loaded = 0;
}

void keypad_reload_skin() {
    keypad_free_skin();
    keypad_load_skin();
}

void keypad_init(SDL_Surface *surface) {
    keypad_state.target = surface;
    keypad_place(0, 0);
}

void keypad_place(int dx, int dy) {
    if (keypad_state.target == nullptr) {
        return;
    }
    keypad_state.x = keypad_state.target->w + dx - KEYPAD_SIZE;
    keypad_state.y = keypad_state.target->h + dy - KEYPAD_SIZE;
}

// SDL_BlitSurface clips to the target; the destination rectangle it gets
// is a copy because SDL writes the clipped result back into it.
static void keypad_blit(SDL_Surface *image, SDL_Rect *from, int x, int y) {
    SDL_Rect to = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(image, from, keypad_state.target, &to);
}

void keypad_draw() {
    keypad_state.dirty = 0;
    if (!keypad_state.skin_loaded || keypad_state.target == nullptr) {
        return;
    }
    const int base = KEYPAD_IMAGES_PER_LAYER * keypad_layer();
    const bool centre = keypad_state.col == 1 && keypad_state.row == 1;
    keypad_blit(keypad_state.images[base + (centre ? KEYPAD_IMAGE_CENTRE : KEYPAD_IMAGE_OUTER)], nullptr,
                keypad_state.x, keypad_state.y);
    SDL_Rect tile = {static_cast<Sint16>(KEYPAD_TILE_SIZE * keypad_state.col),
                     static_cast<Sint16>(KEYPAD_TILE_SIZE * keypad_state.row), KEYPAD_TILE_SIZE,
                     KEYPAD_TILE_SIZE};
    keypad_blit(keypad_state.images[base + KEYPAD_IMAGE_TILES], &tile,
                keypad_state.x + KEYPAD_CELL_STEP * keypad_state.col,
                keypad_state.y + KEYPAD_CELL_STEP * keypad_state.row);
}
