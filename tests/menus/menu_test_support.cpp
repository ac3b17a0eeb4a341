/*
 * Turns a queue of timed steps into input for a running menu and collects what the screen showed.
 * The script functions append to menu_script; the hooks SetUp puts into platform take steps off
 * its front as the menu polls, and the clock they compare with moves when the program reads it or
 * sleeps. Steps therefore have to be queued before run_menu, which does not return until the menu
 * ends. Colours and pictures are both read back through the screen surface's own format, so text
 * and golden comparisons can be exact.
 */
#include "menu_test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "frontend/font_6x10.h"
#include "frontend/game_path.h"
#include "frontend/kbd.h"
#include "frontend/state.h"
#include "platform/platform_surface.h"
#include "screen_run.h"
#include "test_app.h"

namespace fs = std::filesystem;

// The platform hooks take no context argument, so the state they share has to be global; SetUp
// replaces it whole, and nothing carries over between tests.
MenuScript menu_script;

// A menu still waiting once the script has run out would wait for ever:
// the test fails, and the window's close button ends every menu.
constexpr int SCRIPT_MAX_EMPTY_POLLS = 300000;

// Two taps in a row put their presses 200 ms apart: 50 to the release, then 150 to the next press.
constexpr uint32_t TAP_RELEASE_MS = 50;
constexpr uint32_t STEP_GAP_MS = 150;

std::ostream &operator<<(std::ostream &out, const ShownMessage &message) {
    return out << message.colour << " \"" << message.text << "\"";
}

static SDL_Event button_event(int button, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.button = static_cast<Uint8>(button);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// The gap comes before the event, so the time a button stays down is the gap of its release step.
static void script_button(int button, bool down, uint32_t gap_ms) {
    menu_script.steps.push_back(ScriptStep{gap_ms, false, button_event(button, down)});
}

void script_hold(int button, uint32_t ms) {
    script_button(button, true, STEP_GAP_MS);
    script_button(button, false, ms);
}

void script_tap(int button) {
    script_hold(button, TAP_RELEASE_MS);
}

void script_taps(std::initializer_list<int> buttons) {
    for (int button : buttons) {
        script_tap(button);
    }
}

// Two buttons A and B with the default hold give A down after 150 ms, B down after 20, B up after
// 50, A up after 20. The hold counts from the last press, not the first.
void script_together(std::initializer_list<int> buttons, uint32_t hold_ms) {
    uint32_t gap = STEP_GAP_MS;
    for (int button : buttons) {
        script_button(button, true, gap);
        gap = 20;
    }
    gap = hold_ms;
    for (auto button = std::rbegin(buttons); button != std::rend(buttons); ++button) {
        script_button(*button, false, gap);
        gap = 20;
    }
}

void script_snapshot() {
    menu_script.steps.push_back(ScriptStep{STEP_GAP_MS, true, SDL_Event{}});
}

void script_close() {
    SDL_Event event = {};
    event.type = SDL_QUIT;
    menu_script.steps.push_back(ScriptStep{STEP_GAP_MS, false, event});
}

// Without this, clock time spent since the last delivered step would count towards the next gap,
// and the first press could arrive at the menu's first poll.
void script_from_now() {
    menu_script.last_step_ms = menu_script.now_ms;
}

// The emptiness test must come first, as front() on an empty deque is undefined. The unsigned
// subtraction gives the right elapsed time even if the clock wraps.
static bool script_step_due() {
    return !menu_script.steps.empty() &&
           menu_script.now_ms - menu_script.last_step_ms >= menu_script.steps.front().gap_ms;
}

static int script_poll(SDL_Event *event) {
    MenuScript &script = menu_script;
    if (script.steps.empty()) {
        // Equality makes the failure and the quit event come once per run of empty polls; later
        // polls just report no event.
        if (++script.empty_polls == SCRIPT_MAX_EMPTY_POLLS) {
            ADD_FAILURE() << "a menu kept waiting after the script's last step";
            SDL_Event quit = {};
            quit.type = SDL_QUIT;
            *event = quit;
            return 1;
        }
        return 0;
    }
    script.empty_polls = 0;
    if (!script_step_due()) {
        return 0;
    }
    *event = script.steps.front().event;
    script.steps.pop_front();
    // Counted from delivery, not from when the step fell due: a step due at 100150 but polled at
    // 101000 puts a following 50 ms step at 101050.
    script.last_step_ms = script.now_ms;
    return 1;
}

// Returns the time before moving it on, so a loop that only watches the clock still gets to its
// end.
static uint32_t script_ticks() {
    return menu_script.now_ms++;
}

// Mapping to a surface pixel and back gives the colour after any rounding by the pixel format,
// which is what screen_picture yields for the same colour.
Ink screen_ink(App *app, int r, int g, int b) {
    Ink ink;
    platform_unmap_rgb(app->screen.surface, gfx_map_rgb(app, r, g, b), ink.rgb);
    return ink;
}

Ink ink_gray(App *app) { return screen_ink(app, 128, 128, 128); }
Ink ink_cyan(App *app) { return screen_ink(app, 0, 255, 255); }
Ink ink_pink(App *app) { return screen_ink(app, 255, 0, 128); }
Ink ink_white(App *app) { return screen_ink(app, 255, 255, 255); }

// Packs the cell into one byte per row, the leftmost pixel in the highest of the used bits, to
// match the font table. Pixels of other colours count as background. The cell must lie inside the
// picture: picture_text checks the right edge, its caller answers for y.
static int glyph_in_cell(const FrameRgb &picture, int x, int y, const Ink &ink) {
    uint8_t rows[FONT_6X10_HEIGHT] = {};
    bool any = false;
    for (int i = 0; i < FONT_6X10_HEIGHT; i++) {
        for (int j = 0; j < FONT_6X10_WIDTH; j++) {
            const uint8_t *p = &picture.rgb[static_cast<size_t>(((y + i) * picture.width + x + j) * 3)];
            if (std::memcmp(p, ink.rgb, 3) == 0) {
                rows[i] = static_cast<uint8_t>(rows[i] | (1 << (FONT_6X10_WIDTH - 1 - j)));
                any = true;
            }
        }
    }
    if (!any) {
        return ' ';
    }
    // Starts after the space, since a blank cell has already returned. All rows must match
    // exactly, and the lowest matching code wins.
    for (int code = 33; code < FONT_6X10_GLYPHS; code++) {
        if (std::memcmp(rows, font_6x10 + FONT_6X10_HEIGHT * code, FONT_6X10_HEIGHT) == 0) {
            return code;
        }
    }
    return '?';
}

std::string picture_text(const FrameRgb &picture, int x, int y, int cells, const Ink &ink) {
    std::string text;
    // A cell that would cross the right edge ends the text: with 6-pixel cells, a width of 320 and
    // x at 300, three cells are read however many were asked for.
    for (int i = 0; i < cells && x + FONT_6X10_WIDTH * (i + 1) <= picture.width; i++) {
        text += static_cast<char>(glyph_in_cell(picture, x + FONT_6X10_WIDTH * i, y, ink));
    }
    // For a text of spaces alone the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

static App *script_app = nullptr;

static void script_delay(uint32_t ms) {
    menu_script.slept_ms += ms;
    menu_script.now_ms += ms;
}

// A message is noted the first time a wait finds it up: its text and
// colour as the menu keeps them.
static void script_note_message(App *app) {
    const MenuMessage &message = app->menus.message;
    // The end time identifies a message: repeated waits during one message note it once, while the
    // same text shown again with a new end time is noted again. The noted flag keeps an end time
    // of 0 from matching the initial value.
    if (!message.shown || (menu_script.noted && message.until_ms == menu_script.noted_until_ms)) {
        return;
    }
    menu_script.noted = true;
    menu_script.noted_until_ms = message.until_ms;
    const char *colour = message.colour == MENU_YELLOW ? "yellow" : message.colour == MENU_RED ? "red" : "other";
    menu_script.messages.push_back(ShownMessage{message.text, colour});
}

static int script_wait(SDL_Event *event, uint32_t timeout_ms) {
    if (script_app != nullptr) {
        script_note_message(script_app);
    }
    return test_wait_by_polling(event, timeout_ms);
}

// The poll's snapshot steps need the App: the poll hook finds it here.
static int script_poll_with_snapshots(SDL_Event *event) {
    // Due snapshots are taken before any event is handed out, so they show the screen before the
    // next press. Each restarts the gap, so a following step with a 150 ms gap is not due in the
    // same poll.
    while (script_step_due() && menu_script.steps.front().snapshot) {
        menu_script.snapshots.push_back(screen_picture(script_app));
        menu_script.audio_at_snapshots.push_back(SDL_GetAudioStatus());
        menu_script.steps.pop_front();
        menu_script.last_step_ms = menu_script.now_ms;
    }
    return script_poll(event);
}

void MenuTest::SetUp() {
    menu_script = MenuScript{};
    menu_script.now_ms = 100000;
    menu_script.last_step_ms = 100000;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previous_dir = cwd;
    std::string pattern = testing::TempDir() + "menus_XXXXXX";
    // mkdtemp fills in the X's in place, so pattern holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home = pattern;
    for (const char *picture : {"background.png", "help.png", "thumb.png", "help.txt"}) {
        fs::copy_file(std::string(CV_PROGRAM_DIR) + "/" + picture, path(picture));
    }
    ASSERT_EQ(chdir(home.c_str()), 0);
    // Installed before the App is made, so that clock readings and sleeps during its setup already
    // use the script's clock.
    platform.poll_event = script_poll_with_snapshots;
    platform.ticks_ms = script_ticks;
    platform.delay_ms = script_delay;
    app = test_app_new();
    ASSERT_NE(app, nullptr);
    script_app = app;
    platform.wait_event = script_wait;
    ASSERT_TRUE(test_app_open_screen(app)) << SDL_GetError();
    ASSERT_TRUE(test_app_power_on(app, "default")) << "no boot ROM or demo in " CV_ROM_DIR;
    settings_defaults(app);
    joy_reset_defaults(app);
    kbd_reset_maps(app);
    game_files_make_folders(app);
    game_files_select(app, "demo");
    app->input.kbd.first_frame = 0;
}

// The hooks stay in place until the App is gone; then the platform saved at the fixture's
// construction returns. The working directory is left before its folder is removed, and a failed
// removal does not fail the test.
void MenuTest::TearDown() {
    test_app_delete(app);
    app = nullptr;
    script_app = nullptr;
    platform = saved;
    EXPECT_EQ(chdir(previous_dir.c_str()), 0);
    std::error_code ignored;
    fs::remove_all(home, ignored);
}

void MenuTest::write_file(const std::string &name, const std::string &text) const {
    std::ofstream(path(name), std::ios::binary) << text;
}

std::string MenuTest::read_file(const std::string &name) const {
    std::ifstream in(path(name));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The cursor must be the variable the menu itself reads its position from. Steps left over mean
// the menu ended early, and they would otherwise run into the next menu.
void MenuTest::run_menu(ScreenId menu, int32_t *cursor, int item) {
    *cursor = item;
    script_from_now();
    run_menu_screen(app, menu);
    EXPECT_TRUE(menu_script.steps.empty()) << "the menu left before the script's end";
}

// Each row queues its tap, a snapshot 150 ms after the release and SELECT 150 ms after that, so
// the picture shows the new value before it is applied.
void expect_option_steps(MenuTest *test, const OptionStepRow *rows, size_t count, const OptionColumn &column,
                         ScreenId menu, int32_t *cursor) {
    App *app = test->app;
    for (size_t i = 0; i < count; i++) {
        const OptionStepRow &row = rows[i];
        SCOPED_TRACE(testing::Message() << "item " << row.item << " from " << row.before << " button " << row.button);
        // Leaves this row's picture as the only one, at index 0.
        menu_script.snapshots.clear();
        *column.field(app, row.item) = row.before;
        script_tap(row.button);
        script_snapshot();
        script_tap(PAD_SELECT);
        test->run_menu(menu, cursor, row.item);
        EXPECT_EQ(*column.field(app, row.item), row.after);
        // Guards the index below; on failure it leaves the whole function, so the remaining rows
        // are not run.
        ASSERT_EQ(menu_script.snapshots.size(), 1u);
        EXPECT_EQ(picture_text(menu_script.snapshots[0], column.x, column.item_y[row.item], column.cells,
                               ink_cyan(app)),
                  row.shown);
    }
}

FrameRgb screen_picture(App *app) {
    FrameRgb picture;
    picture.width = GFX_SCREEN_WIDTH;
    picture.height = GFX_SCREEN_HEIGHT;
    // Three bytes a pixel, row after row without padding, the layout glyph_in_cell indexes.
    picture.rgb.resize(static_cast<size_t>(GFX_SCREEN_WIDTH * GFX_SCREEN_HEIGHT * 3));
    for (int y = 0; y < GFX_SCREEN_HEIGHT; y++) {
        for (int x = 0; x < GFX_SCREEN_WIDTH; x++) {
            platform_unmap_rgb(app->screen.surface, *gfx_pixel_address(app, x, y),
                               &picture.rgb[static_cast<size_t>((y * GFX_SCREEN_WIDTH + x) * 3)]);
        }
    }
    return picture;
}

void expect_golden(const FrameRgb &picture, const char *name) {
    const std::string golden = std::string(CV_MENU_DATA_DIR) + "/" + name + ".png";
    const char *update = std::getenv("CV_UPDATE_GOLDEN");
    // Only the exact value 1 rewrites the picture; nothing is compared in that case.
    if (update != nullptr && std::strcmp(update, "1") == 0) {
        EXPECT_TRUE(frame_png_write(golden.c_str(), picture)) << golden;
        return;
    }
    FrameRgb expected;
    ASSERT_TRUE(frame_png_read(golden.c_str(), &expected)) << "no picture " << golden
                                                           << " (run with CV_UPDATE_GOLDEN=1 to make it)";
    // Equal sizes are required before the loop, which indexes both pictures by the same offset.
    ASSERT_EQ(expected.width, picture.width);
    ASSERT_EQ(expected.height, picture.height);
    int differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < picture.rgb.size(); i += 3) {
        // The count goes up only for a differing pixel, and only the first one's index is kept:
        // index 645 is reported as (5, 2) at a width of 320.
        if (std::memcmp(&picture.rgb[i], &expected.rgb[i], 3) != 0 && differing++ == 0) {
            first = i / 3;
        }
    }
    if (differing > 0) {
        const std::string actual = testing::TempDir() + name + ".actual.png";
        frame_png_write(actual.c_str(), picture);
        ADD_FAILURE() << name << ": " << differing << " pixels differ, the first at (" << first % 320 << ", "
                      << first / 320 << "); the screen is written to " << actual;
    }
}
