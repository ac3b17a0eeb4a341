// The menu loop's shared pieces: colours, padding, the title, the waits
// with the repeat filter, messages and leaving.
#include "frontend/menu.h"

#include <cstdio>
#include <cstring>

#include "frontend/app_state.h"
#include "platform/platform.h"

// menu_item_press compares whole masks, so a bit above these sixteen would make a plain press
// unrecognised.
constexpr ButtonMask MENU_MASK_BITS = 0xFFFF;

struct MenuRgb {
    int r, g, b;
};

// In MenuColour order.
static const MenuRgb MENU_RGB[] = {
    {128, 128, 128},   // MENU_GRAY
    {0, 255, 255},     // MENU_CYAN
    {0, 255, 0},       // MENU_GREEN
    {255, 0, 0},       // MENU_RED
    {255, 0, 128},     // MENU_PINK
    {255, 255, 255},   // MENU_WHITE
    {255, 255, 0},     // MENU_YELLOW
};

// The message, the screens, the question, the recent list and the cheat part are not touched here;
// menu_screen_enter prepares a screen's own fields.
void menu_state_init(MenuState *state) {
    state->main_cursor = 7;
    state->settings_cursor = 8;
    state->joy_cursor = 4;
    state->kbd_cursor = 17;
    state->kbd_page = -1;
    state->settings = SettingsMenuCopy{};
    state->joy = JoyMenuCopy{};
    state->kbd = KbdMenuCopy{};
    state->help.lines.clear();
    state->help.line_count = -1;
    state->help.top = 0;
}

uint16_t menu_colour(App *app, MenuColour colour) {
    // The colour indexes the table unchecked, so a new MenuColour needs its row at the same
    // position.
    const MenuRgb &rgb = MENU_RGB[colour];
    return gfx_map_rgb(app, rgb.r, rgb.g, rgb.b);
}

void menu_pad(char *text, int width) {
    int length = static_cast<int>(std::strlen(text));
    // The first space overwrites the old terminator, so a new one has to follow: "ab" at width 4
    // gets two spaces and a zero at index 4. Longer text skips the loop and is cut by that zero.
    while (length < width) {
        text[length++] = ' ';
    }
    text[width] = '\0';
}

void menu_print_padded(App *app, int x, int y, const char *text, int width, MenuColour colour) {
    char line[MENU_TEXT_SIZE];
    // The line needs width + 1 bytes, so a width of 64 or more becomes 63.
    if (width >= MENU_TEXT_SIZE) {
        width = MENU_TEXT_SIZE - 1;
    }
    std::snprintf(line, static_cast<size_t>(width) + 1, "%s", text);
    menu_pad(line, width);
    gfx_print(app, x, y, line, menu_colour(app, colour));
}

void menu_draw_title(App *app) {
    char title[MENU_TITLE_SIZE];
    constexpr int name_room = MENU_TITLE_SIZE - 1 - 6;   // after "Game: "
    std::snprintf(title, sizeof title, "Game: %.*s", name_room, app->session.GameName);
    // Right-aligned by length: with a font 8 wide, "Game: Pong" is 10 characters and starts at 300
    // - 80 = 220.
    const int x = MENU_TITLE_RIGHT - gfx_font.width * static_cast<int>(std::strlen(title));
    gfx_print(app, x, MENU_TITLE_Y, title, menu_colour(app, MENU_WHITE));
}

void menu_draw_title_after(App *app, int left) {
    char title[MENU_TITLE_SIZE];
    const int room = (MENU_TITLE_RIGHT - left) / gfx_font.width - 6;   // after "Game: "
    // A negative precision counts as none in printf and would let the whole name through, hence
    // the floor of 0. With left at 100 and a font 8 wide, 200 / 8 - 6 leaves 19 characters; the
    // ceiling is 23.
    const int name_room = room < 0 ? 0 : room > MENU_TITLE_SIZE - 1 - 6 ? MENU_TITLE_SIZE - 1 - 6 : room;
    std::snprintf(title, sizeof title, "Game: %.*s", name_room, app->session.GameName);
    const int x = MENU_TITLE_RIGHT - gfx_font.width * static_cast<int>(std::strlen(title));
    gfx_print(app, x, MENU_TITLE_Y, title, menu_colour(app, MENU_WHITE));
}

bool menu_item_press(ButtonMask mask, int32_t *direction) {
    // Two buttons together, such as RIGHT with B, match no case, and the direction then stays
    // unwritten.
    switch (mask) {
    case BUTTON_RIGHT:
        *direction = 1;
        return true;
    case BUTTON_LEFT:
        *direction = -1;
        return true;
    case BUTTON_B:
    case BUTTON_X:
        *direction = 0;
        return true;
    default:
        return false;
    }
}

int32_t menu_toggle(int32_t value) {
    return value == 0 ? 1 : 0;
}

int32_t menu_step_around(int32_t value, bool up, int32_t min, int32_t max) {
    if (up) {
        return value >= max ? min : value + 1;
    }
    return value <= min ? max : value - 1;
}

// A value outside the range is not pulled in at once: with 0..19, 25 stays 25 going up and becomes
// 24 going down.
int32_t menu_step_within(int32_t value, bool up, int32_t min, int32_t max) {
    if (up) {
        return value < max ? value + 1 : value;
    }
    return value > min ? value - 1 : value;
}

void menu_draw_message(App *app) {
    const MenuMessage &message = app->menus.message;
    if (!message.shown) {
        return;
    }
    gfx_print(app, message.x, message.y, message.text, menu_colour(app, static_cast<MenuColour>(message.colour)));
}

void menu_screen_enter(App *app, MenuScreen *screen, const InputFrame &frame, bool uncovered) {
    input_set_typing(&app->input.reader, false);   // the menus take buttons, never text
    screen->repeat = input_repeat_start(MENU_MASK_BITS, frame);
    screen->leaving = false;
    // An uncovered screen keeps its awaited item, so an outcome asked for before it was covered is
    // still reported.
    if (!uncovered) {
        screen->awaiting = -1;
        app->menus.message.shown = false;
    }
}

void menu_note(App *app, int x, int y, const char *text, MenuColour colour, uint32_t now_ms) {
    MenuMessage &message = app->menus.message;
    // The text is copied, cut to 63 characters, so the caller's buffer may go. A second note
    // replaces the first and starts its time anew.
    std::snprintf(message.text, sizeof message.text, "%s", text);
    message.x = x;
    message.y = y;
    message.colour = colour;
    message.draw = nullptr;
    message.until_ms = now_ms + MENU_MESSAGE_MS;
    message.shown = true;
}

static bool menu_message_over(const MenuMessage &message, uint32_t now_ms) {
    // The signed difference survives the tick counter's wrap: a note set at 4294966796 ends at
    // 500, and the difference is still 1000, where a plain comparison would call it over at once.
    return static_cast<int32_t>(message.until_ms - now_ms) <= 0;
}

bool menu_screen_next(App *app, MenuScreen *screen, InputFrame *frame, ButtonMask *mask) {
    MenuMessage &message = app->menus.message;
    // Checked on each call, so a note raised by a button handler already holds back repeats for
    // the next mask of the same pass.
    if (message.shown && menu_message_over(message, frame->now_ms)) {
        message.shown = false;
    }
    // While a message is up, held buttons wait for its end, as they did
    // when the message held the whole program up.
    return input_repeat_next(&screen->repeat, frame, !message.shown, mask);
}

bool menu_screen_leaving(App *app, MenuScreen *screen, const InputFrame &frame, ScreenStep *step) {
    if (!screen->leaving) {
        return false;
    }
    MenuMessage &message = app->menus.message;
    if (message.shown && !menu_message_over(message, frame.now_ms) && frame.pressed == 0) {
        *step = SCREEN_STEP_STAY;
        return true;
    }
    // All menus share this one message, and an uncovered screen does not clear it on entry, so it
    // has to come down before the step is handed back.
    message.shown = false;
    screen->leaving = false;
    *step = screen->leave;
    return true;
}

// Call menu_note first: without a message up the step is returned at once and nothing is deferred.
ScreenStep menu_screen_leave(App *app, MenuScreen *screen, ScreenStep step) {
    if (!app->menus.message.shown) {
        return step;
    }
    screen->leaving = true;
    screen->leave = step;
    return SCREEN_STEP_STAY;
}

static bool menu_step_is_plain(const ScreenStep &step) {
    return step.move == SCREEN_STAY && step.action.kind == APP_ACTION_NONE;
}

ScreenStep menu_screen_update(App *app, MenuScreen *screen, InputFrame *frame,
                              ScreenStep (*outcome)(App *app, int item, const InputFrame &frame),
                              ScreenStep (*buttons)(App *app, ButtonMask mask, InputFrame *frame)) {
    ScreenStep step = SCREEN_STEP_STAY;
    if (screen->awaiting >= 0) {
        const int item = screen->awaiting;
        // Cleared before the call, so that the outcome handler can set a new awaited item without
        // losing it.
        screen->awaiting = -1;
        step = outcome(app, item, *frame);
        if (!menu_step_is_plain(step)) {
            return step;
        }
    }
    // Comes after the outcome, which may itself have started the leaving; the press that ends the
    // message is then not handed to `buttons`.
    if (menu_screen_leaving(app, screen, *frame, &step)) {
        return step;
    }
    ButtonMask mask = 0;
    while (menu_screen_next(app, screen, frame, &mask)) {
        if (mask == 0) {
            continue;   // letting go does nothing in these menus
        }
        step = buttons(app, mask, frame);
        // A deferred leave and an awaited outcome both come with a plain step, so they are tested
        // separately; otherwise a later mask could act on a screen already on its way out.
        if (!menu_step_is_plain(step) || screen->leaving || screen->awaiting >= 0) {
            return step;
        }
    }
    return SCREEN_STEP_STAY;
}

uint32_t menu_screen_wait_ms(const App *app, const MenuScreen &screen, const InputFrame &frame) {
    if (screen.awaiting >= 0) {
        return 1;   // the next pass at once (0 would be a screen that runs frames)
    }
    const MenuMessage &message = app->menus.message;
    uint32_t message_left = PLATFORM_WAIT_FOREVER;
    if (message.shown) {
        // An expired message gives 1, since the unsigned subtraction would wrap to a huge wait.
        // With 400 ms of the second gone, 600 remain.
        message_left = menu_message_over(message, frame.now_ms) ? 1 : message.until_ms - frame.now_ms;
    }
    // Held buttons do not repeat under a message, so the repeat timer is left out of the wait.
    if (screen.leaving || message.shown) {
        return message_left;
    }
    return input_repeat_wait_ms(screen.repeat, frame);
}
