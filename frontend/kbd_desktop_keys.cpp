// The keyboard menu's desktop pages: the copy of the desktop's bindings,
// shown, set by the next key pressed, and put live (and saved) on leaving.
#include "frontend/kbd_desktop_keys.h"

#include <cstdio>
#include <cstring>

#include "frontend/app_state.h"
#include "frontend/desktop_keys_file.h"
#include "frontend/menu_kbd.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

// Key changes stay in KbdMenuCopy until kbd_menu_apply_desktop_keys makes them live. Loading the
// bindings or the defaults fills desktop_keys and sets capture_row to -1; while capture_row names
// a row, kbd_desktop_take_key gives that row the next key. One index serves desktop_keys,
// keyboard_keys and keyboard_bound_key alike, and a key of 0 means unbound.
static_assert(sizeof(KbdMenuCopy::desktop_keys) / sizeof(int32_t) == KEYBOARD_KEY_COUNT,
              "the copy holds every binding");

constexpr int KBD_ESCAPE_KEY = 27;   // Escape's key code in SDL 1.2 and 2

int32_t kbd_menu_last_page() {
    return platform_is_desktop() ? KBD_MENU_PAGE_DESKTOP_MORE : KBD_MENU_PAGE_RIGHT;
}

bool kbd_desktop_page(int32_t page) {
    return page == KBD_MENU_PAGE_DESKTOP || page == KBD_MENU_PAGE_DESKTOP_MORE;
}

int kbd_desktop_row(int32_t page, int line) {
    const int row = line + (page == KBD_MENU_PAGE_DESKTOP_MORE ? KBD_MENU_DESKTOP_ROWS : 0);
    return kbd_desktop_page(page) && line >= 0 && line < KBD_MENU_DESKTOP_ROWS && row < KEYBOARD_KEY_COUNT ? row : -1;
}

void kbd_desktop_load(KbdMenuCopy *copy) {
    for (int i = 0; i < KEYBOARD_KEY_COUNT; i++) {
        copy->desktop_keys[i] = keyboard_bound_key(i);
    }
    copy->capture_row = -1;
}

void kbd_desktop_defaults(KbdMenuCopy *copy) {
    for (int i = 0; i < KEYBOARD_KEY_COUNT; i++) {
        copy->desktop_keys[i] = keyboard_keys[i].sdl_key;
    }
    copy->capture_row = -1;
}

void kbd_desktop_label(int row, char *text, size_t size) {
    std::snprintf(text, size, "%-10.10s:", keyboard_keys[row].name);
}

void kbd_desktop_value(const KbdMenuCopy &copy, int row, char *text, size_t size) {
    const int32_t key = copy.desktop_keys[row];
    if (copy.capture_row == row) {
        std::snprintf(text, size, "press a key");
    } else if (key == 0) {
        std::snprintf(text, size, "none");
    } else {
        std::snprintf(text, size, "%s", key == keyboard_keys[row].sdl_key ? keyboard_keys[row].label : keyboard_key_name(key));
    }
}

bool kbd_desktop_take_key(KbdMenuCopy *copy, int32_t key) {
    const int row = copy->capture_row;
    // Since 0 stands for no key, it is refused here and the row goes on waiting.
    if (row < 0 || key == 0) {
        return false;
    }
    copy->capture_row = -1;
    if (key == KBD_ESCAPE_KEY && keyboard_keys[row].button != KEYBOARD_QUIT) {
        return true;   // Escape keeps the old key, but for the row of Escape's own command
    }
    // The row's own entry is cleared too if it already had this key, so the assignment has to come
    // after the loop.
    for (int32_t &other : copy->desktop_keys) {
        if (other == key) {
            other = 0;   // one key plays one thing
        }
    }
    copy->desktop_keys[row] = key;
    return true;
}

void kbd_menu_apply_desktop_keys(App *app) {
    const KbdMenuCopy &copy = app->menus.kbd;
    bool changed = false;
    for (int i = 0; i < KEYBOARD_KEY_COUNT; i++) {
        changed = changed || copy.desktop_keys[i] != keyboard_bound_key(i);
    }
    if (!changed || !platform_is_desktop()) {
        return;
    }
    // The save is given only a path, not the copy, so the bindings go live first.
    for (int i = 0; i < KEYBOARD_KEY_COUNT; i++) {
        keyboard_bind(i, copy.desktop_keys[i]);
    }
    const std::string path = desktop_keys_path(app->session.HomeDir);
    // A failed write is only reported; the new keys stay bound.
    if (!desktop_keys_save(path.c_str())) {
        std::fprintf(stderr, "colecowiz: can't write %s\n", path.c_str());
    }
}
