// The browser screen: the list of the current folder in a window of twenty
// entries, the preview of the file under the cursor, and the buttons (or
// the keypad's letters, or typed ones) that move, walk the folders, ask
// to delete and choose. Choosing and deleting are actions
// (frontend/app_do_files.h); walking only lists folders.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontend/app.h"
#include "frontend/file_browser.h"
#include "frontend/kbd_words.h"
#include "frontend/keypad.h"
#include "frontend/menu.h"

constexpr ButtonMask BROWSER_MASK_BITS = 0xFFFF;
constexpr int BROWSER_NOTE_X = 170;   // where the delete question's second line goes
constexpr int BROWSER_NOTE_Y = 80;
constexpr const char *BROWSER_TOO_LONG = "Path too long !";
constexpr int BROWSER_TOP_LINE_Y = 3;        // above the list
constexpr size_t BROWSER_TOP_LINE_CHARS = 53;
constexpr int BROWSER_HINT_Y = 217;          // below the list, left of the preview
// The desktop's keys (letters jump as typed), 28 characters at most.
// Enter and Backspace are the editing keys; the key going back is SELECT's.
constexpr const char *BROWSER_HINT = "Enter open Bksp up %s back";

static const BrowserEntry *browser_selected(const App *app) {
    const int32_t selection = app->browsing.selection;
    const BrowserStore *store = app->browser;
    return selection >= 0 && selection < store->count ? store->order[selection] : nullptr;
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

// `folder` as a path from "/" ending in "/" into out (may be folder
// itself); false when the system cannot say or it would not fit.
static bool browser_absolute(char (&out)[BROWSER_PATH_SIZE], const char *folder) {
    char real[PATH_MAX];
    if (realpath(folder, real) == nullptr) {
        return false;
    }
    const size_t length = std::strlen(real);
    if (length + 2 > BROWSER_PATH_SIZE) {
        return false;
    }
    if (length == 0 || real[length - 1] != '/') {
        real[length] = '/';
        real[length + 1] = '\0';
    }
    std::memcpy(out, real, std::strlen(real) + 1);
    return true;
}

// The top line's name of the folder listed: its whole path, anywhere.
static void browser_name_folder(App *app) {
    BrowserScreen &screen = app->browsing.screen;
    if (!app->browsing.anywhere || !browser_absolute(screen.shown_folder, screen.folder)) {
        std::snprintf(screen.shown_folder, sizeof screen.shown_folder, "%s", screen.folder);
    }
}

// The preview of the entry under the cursor, read when the cursor comes
// to it (the picture only shows what was read).
static void browser_take_preview(App *app) {
    BrowserScreen &screen = app->browsing.screen;
    const BrowserEntry *entry = browser_selected(app);
    screen.has_thumb = false;
    screen.has_comment = false;
    if (entry == nullptr || entry->folder) {
        return;
    }
    screen.has_thumb = preview_load_thumb(app, entry->name.c_str());
    screen.has_comment = preview_comment_line(app, entry->name.c_str(), screen.comment, sizeof screen.comment);
}

// Keeps the selection within the list and the window around it.
static void browser_window(App *app) {
    const int32_t count = app->browser->count;
    int32_t &selection = app->browsing.selection;
    int32_t &top = app->browsing.screen.top;
    if (top > count - BROWSER_WINDOW) top = count - BROWSER_WINDOW;
    if (top < 0) top = 0;
    if (selection > count - 1) selection = count - 1;
    if (selection < 0) selection = 0;
    if (selection >= top + BROWSER_WINDOW) top = selection - (BROWSER_WINDOW - 1);
    if (selection < top) top = selection;
}

// The buttons held now (the one that opened a keypad, answered the
// question, closed the keypad) act only once let go and pressed again.
static void browser_ignore_held(BrowserScreen *screen, const InputFrame &frame) {
    screen->repeat = input_repeat_start(BROWSER_MASK_BITS, frame);
}

void browser_open_kind(App *app, FileKind kind, const InputFrame &frame) {
    BrowserState &state = app->browsing;
    state.kind = kind;
    state.result = 0;
    state.screen = BrowserScreen{};
    browser_ignore_held(&state.screen, frame);
    std::snprintf(state.screen.folder, sizeof state.screen.folder, "%s", browser_kind_folder(&state, kind));
    browser_read_dir(app, state.screen.folder);
    browser_name_folder(app);
    if (state.selection >= app->browser->count) {
        state.selection = 0;
    }
    preview_index_comments(app);
    preview_index_thumbs(app);
    // The first picture already shows the selection: the window follows it
    // before anything is drawn, not only after the first step.
    browser_window(app);
    browser_take_preview(app);
}

static void browser_into(App *app, const char *name) {
    BrowserScreen &screen = app->browsing.screen;
    if (!browser_join(screen.folder, screen.folder, name)) {
        screen.note = BROWSER_TOO_LONG;   // the browser stays where it is
        return;
    }
    browser_read_dir(app, screen.folder);
    browser_name_folder(app);
    app->browsing.selection = 0;
}

// The parent folder, with the folder just left selected and shown as the
// fourth line.
static void browser_parent(App *app) {
    BrowserScreen &screen = app->browsing.screen;
    char *folder = screen.folder;
    if (browser_is_top(app->browsing, folder)) {
        return;
    }
    // Above the data folder the path is absolute from here on.
    if (std::strcmp(folder, "./") == 0 && !browser_absolute(screen.folder, screen.folder)) {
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
    browser_name_folder(app);
    app->browsing.selection = 0;
    const BrowserStore *store = app->browser;
    for (int32_t i = 0; i < store->count; i++) {
        if (store->order[i]->name == left) {
            app->browsing.selection = i;
            screen.top = i - 3;
            break;
        }
    }
}

// The selected file's path into `chosen`, and its folder made the kind's
// (choosing or asking to delete moves it there); false when too long.
static bool browser_take_path(App *app) {
    BrowserState &state = app->browsing;
    const BrowserEntry *entry = browser_selected(app);
    char path[BROWSER_PATH_SIZE];
    if (!browser_join(path, state.screen.folder, entry->name.c_str())) {
        state.screen.note = BROWSER_TOO_LONG;
        return false;
    }
    std::memcpy(state.chosen, path, sizeof path);
    std::memcpy(browser_kind_folder(&state, state.kind), state.screen.folder, BROWSER_PATH_SIZE);
    return true;
}

// B or X: into a folder, up from "..", or the file chosen: the browser
// ends with its loading.
static ScreenStep browser_enter_entry(App *app) {
    const BrowserEntry *entry = browser_selected(app);
    if (entry == nullptr) {
        return SCREEN_STEP_STAY;
    }
    if (entry->folder) {
        if (entry->name == "..") {
            browser_parent(app);
        } else {
            browser_into(app, entry->name.c_str());
        }
        return SCREEN_STEP_STAY;
    }
    if (!browser_take_path(app)) {
        return SCREEN_STEP_STAY;
    }
    return screen_do(AppAction{APP_ACTION_LOAD_FILE, 0, false}, SCREEN_POP);
}

// RTRIGGER on a file: the question goes up; the buttons held now wait for
// their release before the answer counts.
static void browser_ask_delete(App *app, const InputFrame &frame) {
    const BrowserEntry *entry = browser_selected(app);
    if (entry == nullptr || entry->folder || !browser_take_path(app)) {
        return;
    }
    app->browsing.screen.asking = true;
    browser_ignore_held(&app->browsing.screen, frame);
}

// The answer: X deletes, anything else keeps the file.
static ScreenStep browser_answer(App *app, bool yes, const InputFrame &frame) {
    BrowserScreen &screen = app->browsing.screen;
    screen.asking = false;
    browser_ignore_held(&screen, frame);
    return yes ? screen_do(AppAction{APP_ACTION_DELETE_FILE, 0, false}) : SCREEN_STEP_STAY;
}

void browser_after_delete(App *app, bool deleted) {
    if (!deleted) {
        app->browsing.screen.note = "Can't delete file !";   // the file stays listed
        return;
    }
    BrowserStore *store = app->browser;
    const int32_t index = app->browsing.selection;
    if (index >= 0 && index < store->count) {
        store->order.erase(store->order.begin() + index);
        store->count--;
    }
    browser_window(app);
    browser_take_preview(app);
}

// One handled mask with the keypad closed.
static ScreenStep browser_buttons(App *app, ButtonMask mask, const InputFrame &frame) {
    BrowserScreen &screen = app->browsing.screen;
    int32_t &selection = app->browsing.selection;
    ScreenStep step = SCREEN_STEP_STAY;
    if (mask != 0) {
        screen.note = nullptr;   // the next press takes a refusal down
    }
    if (mask & BUTTON_START) {
        screen.keypad_open = true;
        app->input.keypad.last_mask = static_cast<int32_t>(mask);   // the START that opened it types nothing
        return SCREEN_STEP_STAY;
    }
    if (mask & (BUTTON_B | BUTTON_X)) {
        step = browser_enter_entry(app);
    } else if (mask & BUTTON_Y) {
        browser_parent(app);
    } else if (mask & (BUTTON_A | BUTTON_SELECT)) {
        return SCREEN_STEP_POP;
    } else if (mask & BUTTON_UP) {
        selection--;
    } else if (mask & BUTTON_DOWN) {
        selection++;
    } else if (mask == BUTTON_LEFT) {
        selection -= 10;
    } else if (mask == BUTTON_RIGHT) {
        selection += 10;
    } else if (mask & BUTTON_RTRIGGER) {
        browser_ask_delete(app, frame);
    } else {
        return SCREEN_STEP_STAY;
    }
    screen.again = false;
    screen.changed = true;
    return step;
}

// A letter typed (on the keypad or the keyboard) jumps to the entry it
// starts; the same letter again goes on to the next one.
static void browser_letter(App *app, int letter) {
    BrowserScreen &screen = app->browsing.screen;
    const int32_t found = browser_find_letter(app, letter, screen.again);
    screen.again = true;
    if (found >= 0) {
        app->browsing.selection = found;
        screen.changed = true;
    }
}

// With the keypad open its result is handled instead of the buttons: a
// letter jumps, the space works as X, SELECT or START close it.
static ScreenStep browser_keypad(App *app, ButtonMask mask, const InputFrame &frame) {
    BrowserScreen &screen = app->browsing.screen;
    const int typed = keypad_input(app, mask);
    if (typed == KEYPAD_RESULT_SELECT || typed == KEYPAD_RESULT_START) {
        screen.keypad_open = false;
        browser_ignore_held(&screen, frame);
        return SCREEN_STEP_STAY;
    }
    if (typed == ' ') {
        return browser_buttons(app, mask | BUTTON_X, frame);
    }
    if (typed > ' ') {
        browser_letter(app, typed);
    }
    return SCREEN_STEP_STAY;
}

// One handled mask: the question's answer, the keypad, or the buttons.
static ScreenStep browser_mask(App *app, ButtonMask mask, const InputFrame &frame) {
    BrowserScreen &screen = app->browsing.screen;
    if (screen.asking) {
        return mask == 0 ? SCREEN_STEP_STAY : browser_answer(app, (mask & BUTTON_X) != 0, frame);
    }
    return screen.keypad_open ? browser_keypad(app, mask, frame) : browser_buttons(app, mask, frame);
}

// A key typed on a keyboard: the editing keys move, walk, ask and choose
// as the buttons do; a character jumps to the entry it starts (x answers
// the question yes, anything else no).
static ScreenStep browser_typed(App *app, int32_t typed, const InputFrame &frame) {
    BrowserScreen &screen = app->browsing.screen;
    int32_t &selection = app->browsing.selection;
    if (screen.asking) {
        return browser_answer(app, typed == 'x' || typed == 'X', frame);
    }
    screen.note = nullptr;
    if (typed > ' ') {
        browser_letter(app, typed);
        return SCREEN_STEP_STAY;
    }
    ScreenStep step = SCREEN_STEP_STAY;
    switch (-typed) {
    case INPUT_EDIT_ENTER: step = browser_enter_entry(app); break;
    case INPUT_EDIT_BACKSPACE: browser_parent(app); break;
    case INPUT_EDIT_DELETE: browser_ask_delete(app, frame); break;
    case INPUT_EDIT_UP: selection--; break;
    case INPUT_EDIT_DOWN: selection++; break;
    case INPUT_EDIT_LEFT: selection -= 10; break;
    case INPUT_EDIT_RIGHT: selection += 10; break;
    case INPUT_EDIT_HOME: selection = 0; break;
    case INPUT_EDIT_END: selection = app->browser->count - 1; break;
    default:
        if (typed == ' ') step = browser_enter_entry(app);   // as the keypad's space
        break;
    }
    screen.again = false;
    screen.changed = true;
    return step;
}

static bool browser_goes_on(const ScreenStep &step) {
    return step.move == SCREEN_STAY && step.action.kind == APP_ACTION_NONE;
}

ScreenStep browser_update(App *app, InputFrame *frame) {
    BrowserScreen &screen = app->browsing.screen;
    ScreenStep step = SCREEN_STEP_STAY;
    ButtonMask mask = 0;
    while (browser_goes_on(step) && input_repeat_next(&screen.repeat, frame, true, &mask)) {
        step = browser_mask(app, mask, *frame);
        browser_window(app);
    }
    for (int32_t i = 0; browser_goes_on(step) && i < frame->typed_count; i++) {
        step = browser_typed(app, frame->typed[i], *frame);
        browser_window(app);
    }
    if (step.move != SCREEN_STAY) {
        input_set_typing(&app->input.reader, false);
    }
    if (screen.changed && step.move == SCREEN_STAY) {
        screen.changed = false;
        browser_take_preview(app);
    }
    return step;
}

// " <line> " in yellow at the bottom, cut after 50 characters with a space.
static void browser_draw_comment(App *app) {
    char text[MENU_TEXT_SIZE];
    std::snprintf(text, sizeof text, " %s ", app->browsing.screen.comment);
    if (std::strlen(text) >= 50) {
        text[50] = ' ';
        text[51] = '\0';
    }
    // On black: the help picture's preview frame runs through this line.
    gfx_draw_text_bg(app, BROWSER_COMMENT_X, BROWSER_COMMENT_Y, text, menu_colour(app, MENU_YELLOW), 0);
}

// The folder on the top line (its end when it is too long: "..." and the
// last characters), and the keys below the list, left of the preview.
static void browser_draw_where(App *app) {
    const char *folder = app->browsing.screen.shown_folder;
    const size_t length = std::strlen(folder);
    char line[BROWSER_TOP_LINE_CHARS + 1];
    if (length > BROWSER_TOP_LINE_CHARS) {
        std::memcpy(line, "...", 3);
        std::memcpy(line + 3, folder + length - (BROWSER_TOP_LINE_CHARS - 3), BROWSER_TOP_LINE_CHARS - 3);
        line[BROWSER_TOP_LINE_CHARS] = '\0';
    } else {
        std::memcpy(line, folder, length + 1);
    }
    gfx_draw_text_bg(app, 0, BROWSER_TOP_LINE_Y, line, menu_colour(app, MENU_WHITE), 0);
    char hint[29];   // 28 characters at most: the preview starts right of them
    std::snprintf(hint, sizeof hint, BROWSER_HINT, kbd_button_word(BUTTON_SELECT));
    gfx_draw_text_bg(app, 0, BROWSER_HINT_Y, hint, menu_colour(app, MENU_GRAY), 0);
}

void browser_draw(App *app) {
    const BrowserScreen &screen = app->browsing.screen;
    gfx_show_help_image(app);
    if (screen.has_comment) {
        browser_draw_comment(app);
    }
    gfx_restore_box(app, 0, BROWSER_LIST_Y, BROWSER_PREVIEW_X, 200);
    if (screen.has_thumb) {
        gfx_blit(app, BROWSER_PREVIEW_X, BROWSER_PREVIEW_Y, app->screen.preview);
    }
    const BrowserStore *store = app->browser;
    for (int k = 0; k < BROWSER_WINDOW && screen.top + k < store->count; k++) {
        const int32_t index = screen.top + k;
        const MenuColour colour = index == app->browsing.selection ? MENU_CYAN : MENU_GRAY;
        menu_print_padded(app, 0, BROWSER_LIST_Y + 10 * k, store->order[index]->name.c_str(), BROWSER_NAME_WIDTH, colour);
    }
    if (app->browsing.anywhere) {
        browser_draw_where(app);
    }
    if (screen.note != nullptr) {
        gfx_print(app, BROWSER_NOTE_X, BROWSER_NOTE_Y, screen.note, menu_colour(app, MENU_RED));
    }
    if (screen.asking) {
        gfx_print(app, 190, 70, "Delete a file", menu_colour(app, MENU_RED));
        // The desktop's typed x says yes as well as the key that plays X.
        char question[MENU_TEXT_SIZE];
        kbd_words_name_button("press X to confirm !", "X", BUTTON_X, question, sizeof question);
        gfx_print(app, BROWSER_NOTE_X, BROWSER_NOTE_Y, question, menu_colour(app, MENU_RED));
    }
    if (screen.keypad_open) {
        keypad_place(app, 0, -90);
        keypad_draw(app);
    }
}

// On a keyboard the letters jump while the browser is up.
static void browser_screen_enter(App *app, const InputFrame &frame, int32_t arg, bool uncovered) {
    input_set_typing(&app->input.reader, true);
    if (uncovered) {
        browser_ignore_held(&app->browsing.screen, frame);
        return;
    }
    browser_open_kind(app, arg, frame);
}

static uint32_t browser_wait_ms(const App *app, const InputFrame &frame) {
    return input_repeat_wait_ms(app->browsing.screen.repeat, frame);
}

const ScreenOps SCREEN_OPS_BROWSER = {"browser", browser_screen_enter, browser_update, browser_draw,
                                      browser_wait_ms};
