// The keyboard menu with scripted buttons: the pages, the entries' cycle
// through every key, the keypad assignment, the skins, load, save, the
// hotkey and map resets, and leaving with and without applying.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "frontend/app.h"
#include "frontend/keypad.h"
#include "frontend/menu_kbd.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "menu_test_support.h"
#include "screen_run.h"

namespace fs = std::filesystem;

namespace {

enum { SKIN, PAGE, UP, DOWN, LEFT, RIGHT, X, A, Y, B, LTRIGGER, RTRIGGER, JOY_FIRE };
enum { LOAD = 17, SAVE, HOTKEYS, RESET, BACK };

class KbdMenu : public MenuTest {
protected:
    void run(int item) {
        app->menus.kbd_cursor = item;
        script_from_now();
        run_menu_screen(app, SCREEN_KEYBOARD);
        EXPECT_TRUE(menu_script.steps.empty()) << "the menu left before the script's end";
    }
    void load_skins() {
        fs::copy(std::string(CV_PROGRAM_DIR) + "/graphics", path("graphics"), fs::copy_options::recursive);
        keypad_init(app, app->screen.surface);
        ASSERT_TRUE(keypad_load_skin(app)) << app->input.keypad.problem;
    }
    static int item_y(int item) { return item <= 16 ? 5 + 10 * item : 185 + 10 * (item - LOAD); }
    std::string value(const FrameRgb &picture, int item, const Ink &ink) {
        return picture_text(picture, 80, item_y(item), 29, ink);
    }
};

// The handheld has the three maps' pages; the desktop two more, its keys.
TEST_F(KbdMenu, PageStepsGoRoundBothWays) {
    struct Row {
        int32_t from, direction, to;
    };
    const std::vector<Row> handheld = {{-1, 1, -2}, {-2, 1, -3}, {-3, 1, -1}, {-1, -1, -3},
                                       {-3, -1, -2}, {-2, -1, -1}, {-1, 0, -3}};
    const std::vector<Row> desktop = {{-1, 1, -2}, {-2, 1, -3}, {-3, 1, -4}, {-4, 1, -5}, {-5, 1, -1},
                                      {-1, -1, -5}, {-5, -1, -4}, {-4, -1, -3}, {-3, -1, -2}, {-2, -1, -1},
                                      {-1, 0, -5}};
    for (const Row &row : platform_is_desktop() ? desktop : handheld) {
        app->menus.kbd_page = row.from;
        kbd_menu_page_step(app, row.direction);
        EXPECT_EQ(app->menus.kbd_page, row.to) << row.from << " by " << row.direction;
    }
}

// The shoulders step the page from any item; on the page item RIGHT steps
// like RTRIGGER and LEFT, B and X like LTRIGGER.
TEST_F(KbdMenu, ShouldersAndThePageItemShowTheOtherMaps) {
    const bool desktop = platform_is_desktop();
    const struct {
        int item;
        int32_t from;
        int button;
        const char *shown;
        const char *up_value;   // the Up entry of that page
    } rows[] = {
        {LOAD, -2, PAD_R, "right", "C_LOAD"}, {LOAD, -1, PAD_R, "left", "UP"}, {PAGE, -1, PAD_RIGHT, "left", "UP"},
        {PAGE, -2, PAD_LEFT, "standard", "0"}, {PAGE, -2, PAD_B, "standard", "0"},
        {LOAD, -1, PAD_L, desktop ? "desktop commands" : "right", desktop ? "=" : "C_LOAD"},
        {LOAD, -3, PAD_R, desktop ? "desktop keys" : "standard", desktop ? "Up arrow" : "0"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.shown);
        menu_script.snapshots.clear();
        app->menus.kbd_page = row.from;
        app->keys.keymap_r[KBD_BUTTON_UP] = KBD_KEY_C_LOAD;
        script_tap(row.button);
        script_snapshot();
        script_tap(PAD_A);
        run(row.item);
        ASSERT_EQ(menu_script.snapshots.size(), 1u);
        const Ink ink = row.item == PAGE ? ink_cyan(app) : screen_ink(app, 0, 255, 0);
        EXPECT_EQ(value(menu_script.snapshots[0], PAGE, ink), row.shown);
        EXPECT_EQ(value(menu_script.snapshots[0], UP, ink_gray(app)), row.up_value);
    }
}

struct EntryRow {
    int32_t before;
    int button;
    int32_t after;
    const char *shown;
};

// The entries cycle through -3..34 (values from a file beyond that come
// back into the cycle); B and X leave them.
TEST_F(KbdMenu, EntriesCycleThroughEveryKey) {
    const EntryRow rows[] = {
        {34, PAD_RIGHT, -3, "R MAPPING"}, {-3, PAD_LEFT, 34, "C_FAST"},   {-1, PAD_RIGHT, 0, "0"},
        {30, PAD_RIGHT, 31, "P2 R FIRE"}, {31, PAD_LEFT, 30, "C_SCREEN"}, {32, PAD_RIGHT, 33, "C_REWIND"},
        {0, PAD_LEFT, -1, "UNASSIGNED"}, {-1, PAD_LEFT, -2, "L MAPPING"}, {11, PAD_RIGHT, 12, "RIGHT FIRE"},
        {25, PAD_B, 25, "C_SAVE"},        {10, PAD_X, 10, "*"},           {40, PAD_RIGHT, -3, "R MAPPING"},
        {-9, PAD_LEFT, 34, "C_FAST"},
    };
    for (const EntryRow &row : rows) {
        SCOPED_TRACE(testing::Message() << row.before << " button " << row.button);
        menu_script.snapshots.clear();
        app->keys.keymap[KBD_BUTTON_JOY_FIRE] = row.before;
        script_tap(row.button);
        script_snapshot();
        script_tap(PAD_SELECT);
        run(JOY_FIRE);
        EXPECT_EQ(app->keys.keymap[KBD_BUTTON_JOY_FIRE], row.after);
        ASSERT_EQ(menu_script.snapshots.size(), 1u);
        EXPECT_EQ(value(menu_script.snapshots[0], JOY_FIRE, ink_cyan(app)), row.shown);
    }
}

TEST_F(KbdMenu, ValuesBeyondTheKeysShowTheirNumber) {
    app->keys.keymap[KBD_BUTTON_B] = 77;
    script_snapshot();
    script_tap(PAD_A);
    run(LOAD);
    EXPECT_EQ(value(menu_script.snapshots[0], B, ink_gray(app)), "KEY 77");
}

// A shift key set on the normal map is a shift key on both layers too,
// so it is still held down while its layer is in use.
TEST_F(KbdMenu, ShiftKeysOfTheNormalMapAreSharedWithTheLayers) {
    app->keys.keymap[KBD_BUTTON_LTRIGGER] = KBD_KEY_UNASSIGNED;
    app->keys.keymap_l[KBD_BUTTON_LTRIGGER] = 5;
    app->keys.keymap_r[KBD_BUTTON_LTRIGGER] = 7;
    script_taps({PAD_LEFT, PAD_SELECT});
    run(LTRIGGER);
    EXPECT_EQ(app->keys.keymap[KBD_BUTTON_LTRIGGER], KBD_KEY_L_SHIFT);
    EXPECT_EQ(app->keys.keymap_l[KBD_BUTTON_LTRIGGER], KBD_KEY_L_SHIFT);
    EXPECT_EQ(app->keys.keymap_r[KBD_BUTTON_LTRIGGER], KBD_KEY_L_SHIFT);
}

// Edits on another page go to that page's map.
TEST_F(KbdMenu, EditsGoToThePageShown) {
    script_taps({PAD_R, PAD_RIGHT, PAD_R, PAD_LEFT, PAD_SELECT});   // left page +1, right page -1
    const int32_t normal = app->keys.keymap[KBD_BUTTON_UP];
    const int32_t left = app->keys.keymap_l[KBD_BUTTON_UP];
    const int32_t right = app->keys.keymap_r[KBD_BUTTON_UP];
    run(UP);
    EXPECT_EQ(app->keys.keymap[KBD_BUTTON_UP], normal);
    EXPECT_EQ(app->keys.keymap_l[KBD_BUTTON_UP], left + 1);
    EXPECT_EQ(app->keys.keymap_r[KBD_BUTTON_UP], right - 1);
    EXPECT_EQ(app->menus.kbd_page, -3) << "the page is kept";
}

// Leaving with A applies nothing; the next visit shows the maps as they
// are. "Back to Menu" applies.
TEST_F(KbdMenu, LeavingWithAKeepsTheOldMaps) {
    const int32_t before = app->keys.keymap[KBD_BUTTON_UP];
    script_taps({PAD_RIGHT, PAD_RIGHT, PAD_A});
    run(UP);
    EXPECT_EQ(app->keys.keymap[KBD_BUTTON_UP], before);
    script_snapshot();
    script_taps({PAD_RIGHT, PAD_UP, PAD_UP, PAD_UP, PAD_B});   // round to the last item
    run(UP);
    EXPECT_EQ(value(menu_script.snapshots[0], UP, ink_cyan(app)), "0");
    EXPECT_EQ(app->keys.keymap[KBD_BUTTON_UP], before + 1);
    EXPECT_EQ(app->menus.kbd_cursor, BACK) << "the cursor goes round and is kept";
}

// With the keypad open on "X        :", a digit and "$" are assigned, a
// letter and the space are not; START closes it.
TEST_F(KbdMenu, KeypadTypesKeysIntoTheEntry) {
    load_skins();
    script_tap(PAD_START);
    script_tap(PAD_L);                            // the number page
    script_tap(PAD_B);                            // "5" in the centre
    script_snapshot();
    script_together({PAD_R, PAD_DOWN, PAD_A});    // "$" under the centre, symbols
    script_snapshot();
    script_tap(PAD_L);                            // the letters again
    script_together({PAD_UP_LEFT, PAD_A});        // "a"
    script_tap(PAD_X);                            // the space
    script_snapshot();
    script_taps({PAD_START, PAD_DOWN, PAD_SELECT});
    run(X);
    ASSERT_EQ(menu_script.snapshots.size(), 3u);
    EXPECT_EQ(value(menu_script.snapshots[0], X, ink_cyan(app)), "5");
    EXPECT_EQ(value(menu_script.snapshots[1], X, ink_cyan(app)), "POUND");
    EXPECT_EQ(value(menu_script.snapshots[2], X, ink_cyan(app)), "POUND");
    EXPECT_EQ(app->keys.keymap[KBD_BUTTON_X], KBD_KEY_POUND);
    EXPECT_EQ(app->menus.kbd_cursor, A) << "DOWN moved the cursor once the keypad was closed";
    // The desktop's labels are its keys (S for Y, Z for B ...).
    expect_golden(menu_script.snapshots[1], platform_is_desktop() ? "kbd_menu_keypad_desktop" : "kbd_menu_keypad");
}

TEST_F(KbdMenu, StartOutsideTheEntriesGoesToUpFirst) {
    load_skins();
    script_tap(PAD_START);
    script_snapshot();
    script_taps({PAD_START, PAD_A});
    run(LOAD);
    EXPECT_EQ(app->menus.kbd_cursor, UP);
    EXPECT_EQ(picture_text(menu_script.snapshots[0], 10, 25, 10, ink_cyan(app)), "Up       :");
}

TEST_F(KbdMenu, SkinsGoRound) {
    load_skins();
    ASSERT_EQ(app->input.keypad.skin_last, 1);
    ASSERT_EQ(app->input.keypad.skin_index, 1) << "default/ first";
    const struct {
        int button;
        int32_t index;
        const char *shown;
    } rows[] = {{PAD_RIGHT, 0, "classic"}, {PAD_RIGHT, 1, "default"}, {PAD_LEFT, 0, "classic"}, {PAD_X, 1, "default"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.shown);
        menu_script.snapshots.clear();
        script_tap(row.button);
        script_snapshot();
        script_tap(PAD_A);
        run(SKIN);
        EXPECT_EQ(app->input.keypad.skin_index, row.index);
        EXPECT_TRUE(app->input.keypad.skin_loaded);
        EXPECT_EQ(value(menu_script.snapshots[0], SKIN, ink_cyan(app)), row.shown);
    }
}

// A skin whose pictures do not load gives the one in use back: the
// keypad is never left without one.
TEST_F(KbdMenu, ASkinThatDoesNotLoadKeepsTheOneInUse) {
    load_skins();
    ASSERT_EQ(app->input.keypad.skin_index, 1) << "default/ first";
    for (const auto &picture : fs::directory_iterator(path("graphics/classic"))) {
        fs::remove(picture.path());
    }
    EXPECT_TRUE(app_do(app, AppAction{APP_ACTION_KBD_SKIN_STEP, 1, false}));
    EXPECT_EQ(app->input.keypad.skin_index, 1);
    EXPECT_TRUE(app->input.keypad.skin_loaded);
    EXPECT_FALSE(app->quit);
}

// Loaded or cancelled, the copies come from the live maps again and the
// page is the normal one.
TEST_F(KbdMenu, LoadKeyboardReloadsTheCopiesAndShowsTheNormalPage) {
    write_file("kbd/other.kbd", "UP=5\nL_UP=6\n");
    app->menus.kbd_page = -2;
    script_taps({PAD_B, PAD_A});   // cancelled
    script_snapshot();
    script_taps({PAD_R, PAD_B, PAD_DOWN, PAD_B});
    script_snapshot();
    script_tap(PAD_A);
    run(LOAD);
    ASSERT_EQ(menu_script.snapshots.size(), 2u);
    const Ink green = screen_ink(app, 0, 255, 0);
    EXPECT_EQ(value(menu_script.snapshots[0], PAGE, green), "standard");
    EXPECT_EQ(value(menu_script.snapshots[1], PAGE, green), "standard");
    EXPECT_EQ(value(menu_script.snapshots[1], UP, ink_gray(app)), "5");
    EXPECT_EQ(menu_script.messages, (std::vector<ShownMessage>{{"File loaded !", "yellow"}}));
    EXPECT_EQ(app->keys.keymap_l[KBD_BUTTON_UP], 6);
}

TEST_F(KbdMenu, SaveAppliesAndWritesTheGamesFile) {
    script_taps({PAD_UP, PAD_UP, PAD_UP, PAD_UP, PAD_UP, PAD_UP, PAD_UP, PAD_LEFT});   // RTrigger -3 round to 34
    script_taps({PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_B, PAD_A});
    run(SAVE);
    EXPECT_EQ(menu_script.messages, (std::vector<ShownMessage>{{"File saved !", "yellow"}}));
    EXPECT_EQ(app->keys.keymap[KBD_BUTTON_RTRIGGER], 34);
    const std::string text = read_file("kbd/demo.kbd");
    EXPECT_NE(text.find("RTRIGGER=34\n"), std::string::npos) << text;
    fs::remove(path("kbd/demo.kbd"));
    fs::create_directory(path("kbd/demo.kbd"));
    menu_script.messages.clear();
    script_taps({PAD_B, PAD_A});
    run(SAVE);
    EXPECT_EQ(menu_script.messages, (std::vector<ShownMessage>{{"Can't save file !", "red"}}));
}

// Both act on the live maps at once; an edit not applied is dropped.
TEST_F(KbdMenu, HotkeysAndResetActOnTheLiveMaps) {
    app->keys.keymap_l[KBD_BUTTON_Y] = 0;       // a hotkey entry
    app->keys.keymap_l[KBD_BUTTON_UP] = 9;      // not one
    app->keys.keymap[KBD_BUTTON_DOWN] = 7;
    script_taps({PAD_X, PAD_A});
    run(HOTKEYS);
    EXPECT_EQ(app->keys.keymap_l[KBD_BUTTON_Y], KBD_KEY_C_LOAD);
    EXPECT_EQ(app->keys.keymap_l[KBD_BUTTON_UP], 9);
    EXPECT_EQ(app->keys.keymap[KBD_BUTTON_DOWN], 7);
    script_taps({PAD_UP, PAD_UP, PAD_UP, PAD_UP, PAD_UP, PAD_UP, PAD_UP, PAD_UP, PAD_UP, PAD_UP, PAD_UP, PAD_UP});
    script_taps({PAD_UP, PAD_UP, PAD_UP, PAD_UP, PAD_UP, PAD_RIGHT});   // Down +1 in the copy
    script_taps({PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN});
    script_taps({PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_B});
    script_snapshot();
    script_tap(PAD_SELECT);
    run(RESET);
    EXPECT_EQ(app->keys.keymap[KBD_BUTTON_DOWN], kbd_default_map[KBD_BUTTON_DOWN]);
    EXPECT_EQ(app->keys.keymap_l[KBD_BUTTON_UP], kbd_default_map_l[KBD_BUTTON_UP]);
    EXPECT_EQ(menu_script.messages,
              (std::vector<ShownMessage>{{"Set Hotkeys !", "red"}, {"Reset Keyboard !", "red"}}));
    ASSERT_EQ(menu_script.snapshots.size(), 1u);
    EXPECT_EQ(value(menu_script.snapshots[0], DOWN, ink_gray(app)), "1") << "the copy reloaded";
}

TEST_F(KbdMenu, WindowCloseButtonLeaves) {
    script_close();
    run(UP);
    EXPECT_TRUE(app->quit);
}

TEST_F(KbdMenu, Screen) {
    load_skins();
    script_snapshot();
    script_tap(PAD_A);
    run(LOAD);
    const FrameRgb &screen = menu_script.snapshots[0];
    EXPECT_EQ(picture_text(screen, 10, 185, 20, ink_cyan(app)), "Load Keyboard");
    EXPECT_EQ(picture_text(screen, 10, 15, 10, screen_ink(app, 0, 255, 0)), "Mapping  :");
    EXPECT_EQ(value(screen, PAGE, screen_ink(app, 0, 255, 0)), "standard");
    EXPECT_EQ(value(screen, SKIN, ink_gray(app)), "default");
    EXPECT_EQ(value(screen, X, ink_gray(app)), "RIGHT FIRE");
    EXPECT_EQ(value(screen, LTRIGGER, ink_gray(app)), "L MAPPING");
    expect_golden(screen, platform_is_desktop() ? "kbd_menu_desktop" : "kbd_menu");
}

// A key pressed and let go on the keyboard, as the menus' steps are.
void script_key_tap(int key) {
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = static_cast<decltype(event.key.keysym.sym)>(key);
    menu_script.steps.push_back(ScriptStep{150, false, event});
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    menu_script.steps.push_back(ScriptStep{50, false, event});
}

// On a desktop page B on an entry awaits a key: the next key pressed is
// the binding's (whatever it played before), Escape keeps the old one.
// Leaving with SELECT puts the keys live and writes the desktop key file;
// leaving with A keeps the old keys.
TEST_F(KbdMenu, DesktopPagesBindThePressedKey) {
    if (!platform_is_desktop()) {
        GTEST_SKIP() << "the handheld has no desktop keys";
    }
    app->menus.kbd_page = KBD_MENU_PAGE_DESKTOP;
    script_tap(PAD_B);                // the first entry: the d-pad's up
    script_snapshot();
    script_key_tap(SDLK_h);
    script_snapshot();
    script_tap(PAD_DOWN);             // the d-pad's right
    script_tap(PAD_B);
    script_key_tap(SDLK_ESCAPE);
    script_snapshot();
    script_tap(PAD_SELECT);
    run(UP);
    ASSERT_EQ(menu_script.snapshots.size(), 3u);
    EXPECT_EQ(value(menu_script.snapshots[0], UP, ink_cyan(app)), "press a key");
    EXPECT_EQ(value(menu_script.snapshots[1], UP, ink_cyan(app)), "H");
    EXPECT_EQ(value(menu_script.snapshots[2], DOWN, ink_cyan(app)), "Right arrow") << "Escape keeps the key";
    EXPECT_FALSE(app->quit) << "Escape awaited is no leaving";
    EXPECT_EQ(keyboard_button_of_key(SDLK_h), 0) << "H plays the d-pad's up";
    EXPECT_EQ(keyboard_button_of_key(SDLK_UP), KEYBOARD_NO_BUTTON);
    EXPECT_NE(read_file("desktop_keys.cfg").find("UP=H\n"), std::string::npos);

    script_tap(PAD_B);
    script_key_tap(SDLK_g);
    script_tap(PAD_A);
    run(UP);
    EXPECT_EQ(keyboard_button_of_key(SDLK_g), KEYBOARD_NO_BUTTON) << "A leaves without the new key";
    EXPECT_EQ(keyboard_button_of_key(SDLK_h), 0);

    // "Reset Keyboard" on a desktop page puts the built-in keys back; the maps stay.
    app->keys.keymap[KBD_BUTTON_X] = KBD_KEY_POUND;
    script_tap(PAD_B);
    script_tap(PAD_SELECT);
    run(RESET);
    EXPECT_EQ(keyboard_button_of_key(SDLK_UP), 0);
    EXPECT_EQ(keyboard_button_of_key(SDLK_h), KEYBOARD_NO_BUTTON);
    EXPECT_EQ(app->keys.keymap[KBD_BUTTON_X], KBD_KEY_POUND);
    EXPECT_NE(read_file("desktop_keys.cfg").find("UP=Up\n"), std::string::npos) << "SDL's name of the key";
}

// The desktop shows the keys that play the buttons beside their entries.
TEST_F(KbdMenu, DesktopLabelsAreTheKeys) {
    script_snapshot();
    script_tap(PAD_A);
    run(LOAD);
    const FrameRgb &screen = menu_script.snapshots[0];
    const bool desktop = platform_is_desktop();
    EXPECT_EQ(picture_text(screen, 10, item_y(Y), 10, ink_gray(app)), desktop ? "S        :" : "Y        :");
    EXPECT_EQ(picture_text(screen, 10, item_y(B), 10, ink_gray(app)), desktop ? "Z        :" : "B        :");
    EXPECT_EQ(picture_text(screen, 10, item_y(JOY_FIRE), 10, ink_gray(app)), desktop ? "Space    :" : "JoyFire  :");
}

}  // namespace
