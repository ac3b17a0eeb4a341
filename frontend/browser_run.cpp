// The browser loop: the list of the current folder in a window of twenty
// entries, the preview of the file under the cursor, and the buttons (or
// the keypad's letters) that move, walk the folders, delete and choose.
#include <cstdio>
#include <cstring>

#include "frontend/app.h"
#include "frontend/file_browser.h"
#include "frontend/keypad.h"
#include "frontend/menu.h"

constexpr ButtonMask BROWSER_MASK_BITS = 0xFFFF;
constexpr int BROWSER_NOTE_X = 170;   // where the delete question's second line goes
constexpr int BROWSER_NOTE_Y = 80;
constexpr const char *BROWSER_TOO_LONG = "Path too long !";

// One browse's own state.
struct BrowserLoop {
    char folder[BROWSER_PATH_SIZE];   // the folder listed
    int32_t top;                      // first entry shown
    bool again;                       // the last step was a type-ahead letter
    bool keypad_open;
    bool changed;                     // the selection moved: the preview is taken again
    bool has_thumb;
    bool has_comment;
    char comment[BROWSER_COMMENT_LINE + 1];
    InputRepeat repeat;               // the program's repeat rule on the low 16 bits
    bool forget;                      // the same buttons may act again at once
    const char *note;                 // a refusal shown in red until the next step, nullptr for none
};

// What a step asks of the loop.
enum BrowserStep { BROWSER_STAY, BROWSER_CHOSEN, BROWSER_CANCELLED };

static const BrowserEntry *browser_selected(const App *app) {
    const int32_t selection = app->browsing.selection;
    const BrowserStore *store = app->browser;
    return selection >= 0 && selection < store->count ? store->order[selection] : nullptr;
}

static bool browser_is_folder_entry(const BrowserEntry *entry) {
    return entry->folder;
}

// folder + name into out; false (out untouched) when that passes PATH_MAX.
static bool browser_join(char (&out)[BROWSER_PATH_SIZE], const char *folder, const char *name) {
    const size_t folder_length = std::strlen(folder);
    const size_t name_length = std::strlen(name);
    if (folder_length + name_length >= BROWSER_PATH_SIZE) {
        return false;
    }
    char joined[BROWSER_PATH_SIZE];
    std::memcpy(joined, folder, folder_length);
    std::memcpy(joined + folder_length, name, name_length + 1);
    std::memcpy(out, joined, sizeof joined);
    return true;
}

static void browser_take_preview(App *app, BrowserLoop *loop) {
    const BrowserEntry *entry = browser_selected(app);
    loop->has_thumb = false;
    loop->has_comment = false;
    if (entry == nullptr || browser_is_folder_entry(entry)) {
        return;
    }
    loop->has_thumb = preview_load_thumb(app, entry->name.c_str());
    loop->has_comment = preview_comment_line(app, entry->name.c_str(), loop->comment, sizeof loop->comment);
}

// " <line> " in yellow at the bottom, cut after 50 characters with a space.
static void browser_draw_comment(App *app, const BrowserLoop *loop) {
    char text[MENU_TEXT_SIZE];
    std::snprintf(text, sizeof text, " %s ", loop->comment);
    if (std::strlen(text) >= 50) {
        text[50] = ' ';
        text[51] = '\0';
    }
    // On black: the help picture's preview frame runs through this line.
    gfx_draw_text_bg(app, BROWSER_COMMENT_X, BROWSER_COMMENT_Y, text, menu_colour(app, MENU_YELLOW), 0);
}

static void browser_draw(App *app, BrowserLoop *loop) {
    if (loop->changed) {
        browser_take_preview(app, loop);
        loop->changed = false;
    }
    gfx_show_help_image(app);
    if (loop->has_comment) {
        browser_draw_comment(app, loop);
    }
    gfx_restore_box(app, 0, BROWSER_LIST_Y, BROWSER_PREVIEW_X, 200);
    if (loop->has_thumb) {
        gfx_blit(app, BROWSER_PREVIEW_X, BROWSER_PREVIEW_Y, app->screen.preview);
    }
    const BrowserStore *store = app->browser;
    for (int k = 0; k < BROWSER_WINDOW && loop->top + k < store->count; k++) {
        const int32_t index = loop->top + k;
        const MenuColour colour = index == app->browsing.selection ? MENU_CYAN : MENU_GRAY;
        menu_print_padded(app, 0, BROWSER_LIST_Y + 10 * k, store->order[index]->name.c_str(), BROWSER_NAME_WIDTH, colour);
    }
    if (loop->note != nullptr) {
        gfx_print(app, BROWSER_NOTE_X, BROWSER_NOTE_Y, loop->note, menu_colour(app, MENU_RED));
    }
    if (loop->keypad_open) {
        keypad_place(app, 0, -90);
        keypad_draw(app);
    }
    gfx_flip(app);
}

static void browser_enter(App *app, BrowserLoop *loop, const char *name) {
    if (!browser_join(loop->folder, loop->folder, name)) {
        loop->note = BROWSER_TOO_LONG;   // the browser stays where it is
        return;
    }
    browser_read_dir(app, loop->folder);
    app->browsing.selection = 0;
}

// The parent folder, with the folder just left selected and shown as the
// fourth line.
static void browser_parent(App *app, BrowserLoop *loop) {
    char *folder = loop->folder;
    if (std::strcmp(folder, "./") == 0) {
        return;
    }
    folder[std::strlen(folder) - 1] = '\0';
    char *slash = std::strrchr(folder, '/');
    if (slash == nullptr) {
        std::strcat(folder, "/");
        return;
    }
    char left[BROWSER_PATH_SIZE];
    const size_t left_length = std::strlen(slash + 1);
    std::memcpy(left, slash + 1, left_length);
    std::memcpy(left + left_length, "/", 2);
    slash[1] = '\0';
    browser_read_dir(app, folder);
    app->browsing.selection = 0;
    const BrowserStore *store = app->browser;
    for (int32_t i = 0; i < store->count; i++) {
        if (store->order[i]->name == left) {
            app->browsing.selection = i;
            loop->top = i - 3;
            break;
        }
    }
}

static void browser_remove_entry(App *app, int32_t index) {
    BrowserStore *store = app->browser;
    store->order.erase(store->order.begin() + index);
    store->count--;
}

// RTRIGGER on a file: deleted only when X confirms. Asking moves the
// kind's folder here, confirmed or not.
static void browser_delete(App *app, BrowserLoop *loop, char *out_path, char *folder) {
    const BrowserEntry *entry = browser_selected(app);
    char path[BROWSER_PATH_SIZE];
    if (!browser_join(path, loop->folder, entry->name.c_str())) {
        loop->note = BROWSER_TOO_LONG;
        return;
    }
    std::memcpy(out_path, path, sizeof path);
    std::memcpy(folder, loop->folder, BROWSER_PATH_SIZE);
    gfx_print(app, 190, 70, "Delete a file", menu_colour(app, MENU_RED));
    gfx_print(app, 170, 80, "press X to confirm !", menu_colour(app, MENU_RED));
    gfx_flip(app);
    input_wait_release(app);
    const ButtonSample sample = input_wait_buttons(app);
    input_wait_release(app);
    if (app->quit || !(sample.mask & BUTTON_X)) {
        return;
    }
    // A file that will not go stays listed, and the browser says so.
    if (std::remove(path) != 0) {
        loop->note = "Can't delete file !";
        return;
    }
    browser_remove_entry(app, app->browsing.selection);
}

// B or X: into a folder, up from "..", or the file chosen.
static BrowserStep browser_open(App *app, BrowserLoop *loop, char *out_path, char *folder) {
    const BrowserEntry *entry = browser_selected(app);
    if (entry == nullptr) {
        return BROWSER_STAY;
    }
    if (browser_is_folder_entry(entry)) {
        if (std::strcmp(entry->name.c_str(), "..") == 0) {
            browser_parent(app, loop);
        } else {
            browser_enter(app, loop, entry->name.c_str());
        }
        return BROWSER_STAY;
    }
    char path[BROWSER_PATH_SIZE];
    if (!browser_join(path, loop->folder, entry->name.c_str())) {
        loop->note = BROWSER_TOO_LONG;
        return BROWSER_STAY;
    }
    std::memcpy(out_path, path, sizeof path);
    std::memcpy(folder, loop->folder, BROWSER_PATH_SIZE);
    return BROWSER_CHOSEN;
}

static BrowserStep browser_buttons(App *app, BrowserLoop *loop, ButtonMask mask, char *out_path, char *folder) {
    int32_t &selection = app->browsing.selection;
    BrowserStep step = BROWSER_STAY;
    if (mask != 0) {
        loop->note = nullptr;   // the next press takes a refusal down
    }
    if (mask & BUTTON_START) {
        loop->keypad_open = true;
        app->input.keypad.last_mask = static_cast<int32_t>(mask);   // the START that opened it types nothing
        return BROWSER_STAY;
    }
    if (mask & (BUTTON_B | BUTTON_X)) {
        step = browser_open(app, loop, out_path, folder);
    } else if (mask & BUTTON_Y) {
        browser_parent(app, loop);
    } else if (mask & (BUTTON_A | BUTTON_SELECT)) {
        return BROWSER_CANCELLED;
    } else if (mask & BUTTON_UP) {
        selection--;
    } else if (mask & BUTTON_DOWN) {
        selection++;
    } else if (mask == BUTTON_LEFT) {
        selection -= 10;
    } else if (mask == BUTTON_RIGHT) {
        selection += 10;
    } else if (mask & BUTTON_RTRIGGER) {
        const BrowserEntry *entry = browser_selected(app);
        if (entry != nullptr && !browser_is_folder_entry(entry)) {
            browser_delete(app, loop, out_path, folder);
        }
    } else {
        return BROWSER_STAY;
    }
    loop->again = false;
    loop->changed = true;
    return step;
}

// With the keypad open its result is handled instead of the buttons: a
// letter jumps, the space works as X, SELECT or START close it.
static BrowserStep browser_keypad(App *app, BrowserLoop *loop, ButtonMask mask, char *out_path, char *folder) {
    const int typed = keypad_input(app, mask);
    if (typed == KEYPAD_RESULT_SELECT || typed == KEYPAD_RESULT_START) {
        input_wait_release(app);
        loop->keypad_open = false;
        loop->forget = true;
        return BROWSER_STAY;
    }
    if (typed == ' ') {
        return browser_buttons(app, loop, mask | BUTTON_X, out_path, folder);
    }
    if (typed > ' ') {
        const int32_t found = browser_find_letter(app, typed, loop->again);
        loop->again = true;
        if (found >= 0) {
            app->browsing.selection = found;
            loop->changed = true;
        }
    }
    return BROWSER_STAY;
}

// Keeps the selection within the list and the window around it.
static void browser_window(App *app, BrowserLoop *loop) {
    const int32_t count = app->browser->count;
    int32_t &selection = app->browsing.selection;
    if (loop->top > count - BROWSER_WINDOW) loop->top = count - BROWSER_WINDOW;
    if (loop->top < 0) loop->top = 0;
    if (selection > count - 1) selection = count - 1;
    if (selection < 0) selection = 0;
    if (selection >= loop->top + BROWSER_WINDOW) loop->top = selection - (BROWSER_WINDOW - 1);
    if (selection < loop->top) loop->top = selection;
}

int32_t browser_run(App *app, char *out_path, char *folder) {
    BrowserLoop loop = {};
    loop.repeat = input_repeat_start(BROWSER_MASK_BITS, app->input.frame);
    std::snprintf(loop.folder, sizeof loop.folder, "%s", folder);
    browser_read_dir(app, loop.folder);
    if (app->browsing.selection >= app->browser->count) {
        app->browsing.selection = 0;
    }
    preview_index_comments(app);
    preview_index_thumbs(app);
    loop.changed = true;
    // The first picture already shows the selection: the window follows it
    // before anything is drawn, not only after the first step.
    browser_window(app, &loop);
    for (;;) {
        browser_draw(app, &loop);
        ButtonMask mask = 0;
        if (!menu_wait_sample(app, &loop.repeat, PLATFORM_WAIT_FOREVER, &mask)) {
            return 0;
        }
        const BrowserStep step = loop.keypad_open ? browser_keypad(app, &loop, mask, out_path, folder)
                                                  : browser_buttons(app, &loop, mask, out_path, folder);
        if (app->quit || step == BROWSER_CANCELLED) {
            return 0;
        }
        if (step == BROWSER_CHOSEN) {
            return 1;
        }
        browser_window(app, &loop);
        if (loop.forget) {
            input_repeat_forget(&loop.repeat, app->input.frame);
        }
        loop.forget = false;
    }
}
