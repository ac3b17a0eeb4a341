// The keyboard menu: the skin and the page, the fifteen button entries of
// the page shown, then load, save, the hotkeys and the reset.
#include "frontend/menu_kbd.h"

#include <cstdio>
#include <cstring>

#include "frontend/app_state.h"
#include "frontend/kbd_desktop_keys.h"
#include "frontend/kbd_words.h"
#include "frontend/keypad.h"
#include "frontend/menu.h"
#include "platform/platform.h"

// Edits the three key maps, and on the desktop the key bindings, in working copies under
// app->menus.kbd, one page at a time as chosen by kbd_page. kbd_update drives it in a fixed order:
// first the result of a load or save, then a key capture in progress, then the button presses,
// which go to kbd_keypad while the keypad is open and to kbd_buttons otherwise. Edits stay in the
// copies; applying, saving, resetting and changing the skin leave as an action in the returned
// ScreenStep. kbd_menu_share_shifts keeps the layer copies consistent with the normal one and runs
// at page changes, before saving and before applying.
constexpr int32_t KBD_ENTRY_MIN = KBD_MENU_PAGE_RIGHT;   // entries cycle through -3..30
constexpr int32_t KBD_ENTRY_MAX = KBD_KEY_COUNT - 1;
constexpr int KBD_SKIN_WIDTH = 29;
constexpr int KBD_PAGE_WIDTH = 20;
constexpr int KBD_ENTRY_WIDTH = 12;

struct KbdLine {
    const char *label;
    int y;
    int button;         // the map entry shown, -1 for the items without one
    ButtonMask named;   // the button the label names, shown as its word on the desktop; 0: the label as it is
};

// Indexed by item, which is also the cursor position. Items 2 to 16 must be exactly the rows with
// a map entry, because kbd_is_entry tests that range and the button field is then used as an array
// index; the -1 of the other rows must never get that far.
static const KbdLine KBD_LINES[KBD_MENU_ITEM_COUNT] = {
    {"Skin     :", 5, -1, 0},
    {"Mapping  :", 15, -1, 0},
    {"Up       :", 25, KBD_BUTTON_UP, 0},
    {"Down     :", 35, KBD_BUTTON_DOWN, 0},
    {"Left     :", 45, KBD_BUTTON_LEFT, 0},
    {"Right    :", 55, KBD_BUTTON_RIGHT, 0},
    {"X        :", 65, KBD_BUTTON_X, BUTTON_X},
    {"A        :", 75, KBD_BUTTON_A, BUTTON_A},
    {"Y        :", 85, KBD_BUTTON_Y, BUTTON_Y},
    {"B        :", 95, KBD_BUTTON_B, BUTTON_B},
    {"LTrigger :", 105, KBD_BUTTON_LTRIGGER, BUTTON_LTRIGGER},
    {"RTrigger :", 115, KBD_BUTTON_RTRIGGER, BUTTON_RTRIGGER},
    {"JoyFire  :", 125, KBD_BUTTON_JOY_FIRE, BUTTON_JOY_FIRE},
    {"JoyUp    :", 135, KBD_BUTTON_JOY_UP, 0},
    {"JoyDown  :", 145, KBD_BUTTON_JOY_DOWN, 0},
    {"JoyLeft  :", 155, KBD_BUTTON_JOY_LEFT, 0},
    {"JoyRight :", 165, KBD_BUTTON_JOY_RIGHT, 0},
    {"Load Keyboard", 185, -1, 0},
    {"Save Keyboard", 195, -1, 0},
    {"Set Hotkeys", 205, -1, 0},
    {"Reset Keyboard", 215, -1, 0},
    {"Back to Menu", 225, -1, 0},
};

// Item 17 is missing here because it is KBD_MENU_LOAD, a constant in the header.
enum KbdItem { KBD_SKIN = 0, KBD_PAGE = 1, KBD_SAVE = 18, KBD_HOTKEYS = 19, KBD_RESET = 20, KBD_BACK = 21 };

static bool kbd_is_entry(int item) {
    return item >= KBD_MENU_FIRST_ENTRY && item <= KBD_MENU_LAST_ENTRY;
}

// The copy of a page: -1 the normal map, -2 the L layer, -3 the R layer.
static int32_t *kbd_page_map(App *app, int32_t page) {
    // Pages count down from -1 while the copies count up from 0: page -1 gives index 0 and page -3
    // gives index 2. A desktop page such as -4 would give 3, past the three maps, so callers must
    // have ruled those pages out.
    return app->menus.kbd.maps[-1 - page];
}

static int32_t *kbd_live_map(App *app, int index) {
    // The order must match that of the copies, normal, left, right, since kbd_menu_load pairs the
    // two by index.
    int32_t *const live[KBD_MAP_COUNT] = {app->keys.keymap, app->keys.keymap_l, app->keys.keymap_r};
    return live[index];
}

void kbd_menu_load(App *app) {
    for (int i = 0; i < KBD_MAP_COUNT; i++) {
        // The size is that of the copy's whole map, so each live map must hold at least as many
        // entries.
        std::memcpy(app->menus.kbd.maps[i], kbd_live_map(app, i), sizeof app->menus.kbd.maps[i]);
    }
    kbd_desktop_load(&app->menus.kbd);
}

void kbd_menu_share_shifts(App *app) {
    KbdMenuCopy &copy = app->menus.kbd;
    // Works in one direction only. When an entry of the normal copy changes from a shift to an
    // ordinary key, the values already placed in the two layer copies stay as they are.
    for (int i = 0; i < KBD_MAP_SIZE; i++) {
        const int32_t value = copy.maps[0][i];
        if (value == KBD_KEY_L_SHIFT || value == KBD_KEY_R_SHIFT) {
            copy.maps[1][i] = value;
            copy.maps[2][i] = value;
        }
    }
}

void kbd_menu_page_step(App *app, int32_t direction) {
    int32_t &page = app->menus.kbd_page;
    // Page numbers are negative, so the last page is the smallest number: -3 on the handheld, -5
    // on the desktop.
    const int32_t last = kbd_menu_last_page();
    if (direction > 0) {
        // Forward on the handheld runs -1, -2, -3 and back to -1. Using <= rather than == also
        // brings a page beyond the last one back to the normal page.
        page = page <= last ? KBD_MENU_PAGE_NORMAL : page - 1;
    } else {
        // Going back from -1 wraps to the last page, and a page outside the range lands there too.
        // A direction of 0 counts as back.
        page = page >= KBD_MENU_PAGE_NORMAL || page < last ? last : page + 1;
    }
    kbd_menu_share_shifts(app);
}

// Turns a map value into its display text. The last branch covers values outside the known range,
// so a 40 in a map shows as "KEY 40" instead of being looked up as a label.
static void kbd_entry_text(int32_t value, char *text, size_t size) {
    if (value >= 0 && value < KBD_KEY_COUNT) {
        std::snprintf(text, size, "%s", kbd_key_label(value));
    } else if (value == KBD_KEY_UNASSIGNED) {
        std::snprintf(text, size, "UNASSIGNED");
    } else if (value == KBD_KEY_L_SHIFT) {
        std::snprintf(text, size, "L MAPPING");
    } else if (value == KBD_KEY_R_SHIFT) {
        std::snprintf(text, size, "R MAPPING");
    } else {
        std::snprintf(text, size, "KEY %d", value);
    }
}

// The skin's folder name up to its "/".
static void kbd_skin_text(const App *app, char *text, size_t size) {
    const KeypadState &keypad = app->input.keypad;
    const char *name = "";
    // An index out of range or an empty slot leaves the name as "", so the line shows no skin
    // rather than reading a bad pointer.
    if (keypad.skin_index >= 0 && keypad.skin_index < KEYPAD_MAX_SKINS && keypad.skin_names[keypad.skin_index]) {
        name = keypad.skin_names[keypad.skin_index];
    }
    // strcspn gives the length before the first "/", or the whole length when there is none, and
    // the precision prints just that many characters: "blue/" becomes "blue".
    std::snprintf(text, size, "%.*s", static_cast<int>(std::strcspn(name, "/")), name);
}

// Writes the text of the value and the width it must be padded to. Expects an item up to
// KBD_MENU_LAST_ENTRY, because the final branch indexes the map with the row's button.
static void kbd_value_text(App *app, int item, char *text, size_t size, int *width) {
    static const char *const PAGE_NAMES[] = {"standard", "left", "right", "desktop keys", "desktop commands"};
    if (item == KBD_SKIN) {
        kbd_skin_text(app, text, size);
        *width = KBD_SKIN_WIDTH;
    } else if (item == KBD_PAGE) {
        // Page -1 picks name 0 and page -5 picks name 4, so kbd_page must lie within -5 to -1.
        std::snprintf(text, size, "%s", PAGE_NAMES[-1 - app->menus.kbd_page]);
        *width = KBD_PAGE_WIDTH;
    } else if (kbd_desktop_page(app->menus.kbd_page)) {
        // A page has fifteen lines, but the second desktop page has only ten bindings (rows 15 to
        // 24). A line without a binding gets a negative row and an empty text.
        const int row = kbd_desktop_row(app->menus.kbd_page, item - KBD_MENU_FIRST_ENTRY);
        text[0] = '\0';
        if (row >= 0) {
            kbd_desktop_value(app->menus.kbd, row, text, size);
        }
        *width = KBD_ENTRY_WIDTH;
    } else {
        kbd_entry_text(kbd_page_map(app, app->menus.kbd_page)[KBD_LINES[item].button], text, size);
        *width = KBD_ENTRY_WIDTH;
    }
}

// An item's label: on the desktop the buttons' words are the keys that
// play them, and the desktop pages name their bindings.
static void kbd_label_text(const App *app, int item, char *text, size_t size) {
    const KbdLine &line = KBD_LINES[item];
    if (kbd_is_entry(item) && kbd_desktop_page(app->menus.kbd_page)) {
        const int row = kbd_desktop_row(app->menus.kbd_page, item - KBD_MENU_FIRST_ENTRY);
        text[0] = '\0';
        if (row >= 0) {
            kbd_desktop_label(row, text, size);
        }
    } else if (line.named != 0 && platform_is_desktop()) {
        // Pads or cuts the word to nine characters before the colon, which gives the same ten
        // columns as the fixed labels and keeps the colons aligned.
        std::snprintf(text, size, "%-9.9s:", kbd_button_word(line.named));
    } else {
        std::snprintf(text, size, "%s", line.label);
    }
}

void kbd_menu_draw(App *app) {
    const int cursor = app->menus.kbd_cursor;
    gfx_show_help_image(app);
    char value[MENU_TEXT_SIZE];
    for (int item = 0; item < KBD_MENU_ITEM_COUNT; item++) {
        const KbdLine &line = KBD_LINES[item];
        // The cursor's cyan is tested first, so the page line is green only while the cursor is
        // elsewhere.
        const MenuColour colour = item == cursor ? MENU_CYAN : item == KBD_PAGE ? MENU_GREEN : MENU_GRAY;
        char label[MENU_TEXT_SIZE];
        kbd_label_text(app, item, label, sizeof label);
        gfx_print(app, MENU_LABEL_X, line.y, label, menu_colour(app, colour));
        // The items after the last entry are plain commands and have no value to print.
        if (item <= KBD_MENU_LAST_ENTRY) {
            int width = 0;
            kbd_value_text(app, item, value, sizeof value, &width);
            menu_print_padded(app, KBD_MENU_VALUE_X, line.y, value, width, colour);
        }
    }
    menu_draw_title(app);
}

static void kbd_message(App *app, const InputFrame &frame, const char *text, MenuColour colour) {
    menu_note(app, KBD_MENU_MESSAGE_X, KBD_MENU_MESSAGE_Y, text, colour, frame.now_ms);
}

// Steps one map entry through -3 to 30 and wraps: 30 stepped up becomes -3, and -3 stepped down
// becomes 30. A value above the range falls back into it as well, for example 40 stepped down is
// 39, still too large, and becomes -3.
static void kbd_entry_step(App *app, int item, int32_t direction) {
    int32_t &entry = kbd_page_map(app, app->menus.kbd_page)[KBD_LINES[item].button];
    entry += direction;
    if (entry < KBD_ENTRY_MIN) {
        entry = KBD_ENTRY_MAX;
    } else if (entry > KBD_ENTRY_MAX) {
        entry = KBD_ENTRY_MIN;
    }
}

static AppAction kbd_action(AppActionKind kind, int32_t slot = 0) {
    return AppAction{kind, slot, false};
}

// A file chosen or not, the copies show the live maps again, from the normal page.
static void kbd_outcome(App *app, int item, const InputFrame &frame) {
    const int32_t outcome = app->screen_outcome;
    const bool done = outcome == SCREEN_OUTCOME_DONE;
    if (item == KBD_MENU_LOAD) {
        if (done) {
            kbd_message(app, frame, "File loaded !", MENU_YELLOW);
        } else if (outcome == SCREEN_OUTCOME_FAILED) {
            // Any other outcome, neither done nor failed, shows no message, but the copies are
            // still loaded again below and unapplied edits are lost.
            kbd_message(app, frame, "Can't load file !", MENU_RED);
        }
        kbd_menu_load(app);
        app->menus.kbd_page = KBD_MENU_PAGE_NORMAL;
    } else if (item == KBD_SAVE) {
        kbd_message(app, frame, done ? "File saved !" : "Can't save file !", done ? MENU_YELLOW : MENU_RED);
    }
}

// Leaving: the copies into the live maps (or not); no message is waited for.
static ScreenStep kbd_leave(App *app, bool apply) {
    // Capture ends on both ways out; otherwise the reader would go on capturing keys for a menu
    // that is no longer there.
    app->menus.kbd.capture_row = -1;
    input_set_capture(&app->input.reader, false);
    if (!apply) {
        return SCREEN_STEP_POP;
    }
    // A shift set on the normal page since the last page change has not reached the layer copies
    // yet, so it is shared once more before they are applied.
    kbd_menu_share_shifts(app);
    return screen_do(kbd_action(APP_ACTION_KBD_APPLY), SCREEN_POP);
}

static ScreenStep kbd_item_action(App *app, int item, int32_t direction, const InputFrame &frame) {
    MenuScreen &screen = app->menus.kbd_screen;
    // Must come before the plain entry test: on a desktop page the same items stand for bindings,
    // and stepping them as map entries would index past the three maps.
    if (kbd_is_entry(item) && kbd_desktop_page(app->menus.kbd_page)) {
        // The next key pressed is the binding's (kbd_update takes it).
        app->menus.kbd.capture_row = kbd_desktop_row(app->menus.kbd_page, item - KBD_MENU_FIRST_ENTRY);
        // Capture starts only when the line has a binding. On an empty line the row is negative
        // and the reader stays in its normal mode.
        input_set_capture(&app->input.reader, app->menus.kbd.capture_row >= 0);
        return SCREEN_STEP_STAY;
    }
    if (kbd_is_entry(item)) {
        kbd_entry_step(app, item, direction);
        return SCREEN_STEP_STAY;
    }
    switch (item) {
    // The action's slot carries the step direction for the skin.
    case KBD_SKIN: return screen_do(kbd_action(APP_ACTION_KBD_SKIN_STEP, direction));
    case KBD_PAGE: kbd_menu_page_step(app, direction); return SCREEN_STEP_STAY;
    case KBD_MENU_LOAD:
        screen.awaiting = item;
        return screen_push(SCREEN_BROWSER, KIND_KBD);
    case KBD_SAVE:
        // Saving takes the copies as they stand, so shifts edited on the current page have to be
        // in the layers first.
        kbd_menu_share_shifts(app);
        // Read by kbd_update, which passes the result to kbd_outcome under this item number.
        screen.awaiting = item;
        return screen_do(kbd_action(APP_ACTION_KBD_SAVE));
    // "Set Hotkeys" and "Reset Keyboard" change the live maps; edits not
    // yet applied are dropped.
    case KBD_HOTKEYS:
        kbd_message(app, frame, "Set Hotkeys !", MENU_RED);
        return screen_do(kbd_action(APP_ACTION_KBD_HOTKEYS));
    case KBD_RESET:
        if (kbd_desktop_page(app->menus.kbd_page)) {
            // On a desktop page it is the desktop's keys that go back, kept on leaving.
            kbd_desktop_defaults(&app->menus.kbd);
            kbd_message(app, frame, "Reset Desktop Keys !", MENU_RED);
            // Only the working copy has changed, so no action goes out, and leaving with A still
            // discards the defaults.
            return SCREEN_STEP_STAY;
        }
        kbd_message(app, frame, "Reset Keyboard !", MENU_RED);
        return screen_do(kbd_action(APP_ACTION_KBD_RESET));
    case KBD_BACK: return kbd_leave(app, true);
    default: return SCREEN_STEP_STAY;
    }
}

// The buttons held now wait until let go (as a shoulder's page step does).
static void kbd_pass_over_held(App *app, const InputFrame &frame) {
    app->menus.kbd_screen.repeat = input_repeat_start(app->menus.kbd_screen.repeat.bits, frame);
}

static ScreenStep kbd_buttons(App *app, ButtonMask mask, const InputFrame &frame) {
    int32_t &cursor = app->menus.kbd_cursor;
    int32_t direction = 0;
    // The shoulders are tested first, so when one arrives together with another button only the
    // page changes.
    if (mask & BUTTON_LTRIGGER) {
        kbd_menu_page_step(app, -1);
        kbd_pass_over_held(app, frame);
    } else if (mask & BUTTON_RTRIGGER) {
        kbd_menu_page_step(app, 1);
        kbd_pass_over_held(app, frame);
    } else if (menu_item_press(mask, &direction)) {
        return kbd_item_action(app, cursor, direction, frame);
    } else if (mask & BUTTON_UP) {
        cursor = cursor <= 0 ? KBD_MENU_ITEM_COUNT - 1 : cursor - 1;
    } else if (mask & BUTTON_DOWN) {
        cursor = cursor >= KBD_MENU_ITEM_COUNT - 1 ? 0 : cursor + 1;
    } else if (mask & BUTTON_A) {
        // A leaves and drops the copies; SELECT leaves and applies them.
        return kbd_leave(app, false);
    } else if (mask & BUTTON_SELECT) {
        return kbd_leave(app, true);
    } else if ((mask & BUTTON_START) && !kbd_desktop_page(app->menus.kbd_page)) {
        if (!kbd_is_entry(cursor)) {
            // What is typed goes into the entry under the cursor, so from a line that is not an
            // entry the cursor moves to the first one.
            cursor = KBD_MENU_FIRST_ENTRY;
        }
        app->menus.kbd_keypad_open = true;
        app->input.keypad.last_mask = static_cast<int32_t>(mask);   // the START that opened it types nothing
    }
    return SCREEN_STEP_STAY;
}

// A digit, "*" or "$" typed on the keypad becomes the entry under the
// cursor; SELECT or START close the keypad.
static void kbd_keypad(App *app, ButtonMask mask, InputFrame *frame) {
    const int typed = keypad_input(app, mask);
    if (typed == KEYPAD_RESULT_SELECT || typed == KEYPAD_RESULT_START) {
        // The button that closes the keypad is still down. Without this a held SELECT could reach
        // kbd_buttons as a fresh press and leave the menu.
        kbd_pass_over_held(app, *frame);
        app->menus.kbd_keypad_open = false;
        return;
    }
    // Results up to KEYPAD_RESULT_START are not characters and count as unassigned. The test below
    // then writes nothing, so the keypad can set a key but not clear one.
    const ConsoleKey key = typed > KEYPAD_RESULT_START ? kbd_keypad_char_to_key(typed) : KBD_KEY_UNASSIGNED;
    const int item = app->menus.kbd_cursor;
    if (key != KBD_KEY_UNASSIGNED && kbd_is_entry(item)) {
        kbd_page_map(app, app->menus.kbd_page)[KBD_LINES[item].button] = key;
    }
}

static void kbd_enter(App *app, const InputFrame &frame, int32_t, bool uncovered) {
    menu_screen_enter(app, &app->menus.kbd_screen, frame, uncovered);
    if (!uncovered) {
        app->menus.kbd_keypad_open = false;
        kbd_menu_load(app);
    }
    // The page is remembered between visits, so a desktop page is replaced here when the platform
    // has none.
    if (kbd_desktop_page(app->menus.kbd_page) && !platform_is_desktop()) {
        app->menus.kbd_page = KBD_MENU_PAGE_NORMAL;
    }
    // Runs on every entry, uncovered or not, so the screen starts without a capture under way.
    input_set_capture(&app->input.reader, false);
    app->menus.kbd.capture_row = -1;
}

// Letting go counts too: the keypad follows the d-pad while it is held.
static ScreenStep kbd_update(App *app, InputFrame *frame) {
    MenuScreen &screen = app->menus.kbd_screen;
    if (screen.awaiting >= 0) {
        kbd_outcome(app, screen.awaiting, *frame);
        // Cleared so that the result is handled once; left set, it would repeat the message in
        // each update and, after a load, overwrite new edits with the live maps.
        screen.awaiting = -1;
    }
    ButtonMask mask = 0;
    if (app->menus.kbd.capture_row >= 0) {
        // Awaiting a key: the pad's buttons wait, the key press ends it.
        if (kbd_desktop_take_key(&app->menus.kbd, frame->captured_key)) {
            input_set_capture(&app->input.reader, false);
        }
        // Takes the waiting presses and discards them, so that buttons pressed during the capture
        // do not act on the menu afterwards.
        while (menu_screen_next(app, &screen, frame, &mask)) {
        }
        return SCREEN_STEP_STAY;
    }
    while (menu_screen_next(app, &screen, frame, &mask)) {
        if (app->menus.kbd_keypad_open) {
            kbd_keypad(app, mask, frame);
            // The keypad produces no step for the loop, so the next press is taken at once.
            continue;
        }
        const ScreenStep step = kbd_buttons(app, mask, *frame);
        // The first press that moves to another screen, asks for an action or starts a wait ends
        // the loop, because a call can return one step only. Presses that merely edit or move the
        // cursor let it go on.
        if (step.move != SCREEN_STAY || step.action.kind != APP_ACTION_NONE || screen.awaiting >= 0) {
            return step;
        }
    }
    return SCREEN_STEP_STAY;
}

static void kbd_draw(App *app) {
    kbd_menu_draw(app);
    // The keypad lies over the menu, and the message drawn last lies over both.
    if (app->menus.kbd_keypad_open) {
        keypad_place(app, -10, -50);
        keypad_draw(app);
    }
    menu_draw_message(app);
}

static uint32_t kbd_wait_ms(const App *app, const InputFrame &frame) {
    return menu_screen_wait_ms(app, app->menus.kbd_screen, frame);
}

const ScreenOps SCREEN_OPS_KEYBOARD = {"keyboard", kbd_enter, kbd_update, kbd_draw, kbd_wait_ms};
