// The desktop's keys: the word a screen shows for each handheld button on
// each build, a rebinding reaching the input (a key event through the real
// SDL under the dummy driver gives the button), and the desktop key file
// read at start.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "frontend/buttons.h"
#include "frontend/desktop_keys_file.h"
#include "frontend/kbd_words.h"
#include "input_script.h"
#include "platform/keyboard.h"

namespace {

class DesktopKeys : public InputTest {
protected:
    void TearDown() override {
        keyboard_bind_defaults();
        InputTest::TearDown();
    }
    ButtonMask held_after_pass() {
        input_pass(app, INPUT_NO_WAIT);
        return app->input.frame.held;
    }
    // Key names are the desktop's: the handheld reads no key file and
    // shows its buttons' own names (SDL 1.2 names keys only once a video
    // mode is set).
    static bool handheld() { return !platform_is_desktop(); }
    static int row_of(const char *name) {
        for (int i = 0; i < KEYBOARD_KEY_COUNT; i++) {
            if (std::string(keyboard_keys[i].name) == name) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(DesktopKeys, EachBuildShowsItsOwnWordForAButton) {
    const struct {
        ButtonMask button;
        const char *handheld;
        const char *desktop;
    } rows[] = {
        {BUTTON_SELECT, "SELECT", "Tab"}, {BUTTON_START, "START", "Return"}, {BUTTON_A, "A", "A"},
        {BUTTON_B, "B", "Z"},             {BUTTON_X, "X", "X"},              {BUTTON_Y, "Y", "S"},
        {BUTTON_LTRIGGER, "L", "Q"},      {BUTTON_RTRIGGER, "R", "W"},       {BUTTON_JOY_FIRE, "JOY FIRE", "Space"},
        {BUTTON_UP, "UP", "Up arrow"},    {BUTTON_VOL_UP, "VOL+", "+"},      {0x8000, "?", "?"},
    };
    for (const auto &row : rows) {
        EXPECT_STREQ(kbd_button_word_on(row.button, false), row.handheld) << row.handheld;
        EXPECT_STREQ(kbd_button_word_on(row.button, true), row.desktop) << row.handheld;
    }
}

// A button with two keys shows the first that still plays it.
TEST_F(DesktopKeys, ARebindingShowsItsNewKey) {
    if (handheld()) {
        GTEST_SKIP() << "the handheld names no keys";
    }
    keyboard_bind(row_of("SELECT"), SDLK_F1);
    EXPECT_STREQ(kbd_button_word_on(BUTTON_SELECT, true), "F1");
    keyboard_bind(row_of("START"), 0);
    EXPECT_STREQ(kbd_button_word_on(BUTTON_START, true), "Keypad Enter");
    keyboard_bind(row_of("START_2"), 0);
    EXPECT_STREQ(kbd_button_word_on(BUTTON_START, true), "none");
}

// A hint written with the handheld's name names the key that plays it.
TEST_F(DesktopKeys, HintsNameTheBoundKey) {
    keyboard_bind(row_of("X"), SDLK_F3);
    const struct {
        const char *text;
        const char *shown;
    } rows[] = {
        {"press X to confirm !", "press F3 to confirm !"},
        {"reset? X: yes", "reset? F3: yes"},
        {"Exit XX X", "Exit XX F3"},
        {"", ""},
    };
    for (const auto &row : rows) {
        char out[64];
        kbd_words_name_button(row.text, "X", BUTTON_X, out, sizeof out);
        EXPECT_STREQ(out, platform_is_desktop() ? row.shown : row.text) << row.text;
    }
}

TEST_F(DesktopKeys, AReboundKeyPlaysTheButtonAndTheOldKeyNothing) {
    keyboard_bind(row_of("X"), SDLK_k);   // K was player 2's: a binding comes first
    script_key(SDLK_k, true);
    EXPECT_EQ(held_after_pass(), BUTTON_X);
    script_key(SDLK_k, false);
    EXPECT_EQ(held_after_pass(), 0u);
    script_key(SDLK_x, true);
    EXPECT_EQ(held_after_pass(), 0u) << "X plays nothing now";
    script_key(SDLK_x, false);
    held_after_pass();
    keyboard_bind(row_of("B"), SDLK_k);   // a key bound again leaves its old binding
    script_key(SDLK_k, true);
    EXPECT_EQ(held_after_pass(), BUTTON_B);
    script_key(SDLK_k, false);
    held_after_pass();
}

TEST_F(DesktopKeys, TheFileRebindsWhatItNamesAndNothingElse) {
    if (handheld()) {
        GTEST_SKIP() << "the handheld names no keys";
    }
    const struct {
        const char *what;
        const char *text;
        TestKey key;
        ButtonMask plays;
    } rows[] = {
        {"a binding", "SELECT=F2\n", SDLK_F2, BUTTON_SELECT},
        {"the old key of a rebound binding", "SELECT=F2\n", SDLK_TAB, 0},
        {"a key SDL does not know", "SELECT=Nothing Such\n", SDLK_TAB, BUTTON_SELECT},
        {"an unknown binding", "SELECTED=F2\nX=F3\n", SDLK_F3, BUTTON_X},
        {"none", "SELECT=none\n", SDLK_TAB, 0},
        {"a missing file", nullptr, SDLK_TAB, BUTTON_SELECT},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const std::string path = testing::TempDir() + "desktop_keys_test.cfg";
        std::remove(path.c_str());
        if (row.text != nullptr) {
            std::ofstream(path, std::ios::binary) << row.text;
        }
        desktop_keys_load(path.c_str());
        script_key(row.key, true);
        EXPECT_EQ(held_after_pass(), row.plays);
        script_key(row.key, false);
        held_after_pass();
    }
}

TEST_F(DesktopKeys, SavedBindingsLoadBack) {
    if (handheld()) {
        GTEST_SKIP() << "the handheld names no keys";
    }
    keyboard_bind(row_of("START"), SDLK_F5);
    keyboard_bind(row_of("PAUSE"), 0);
    const std::string path = testing::TempDir() + "desktop_keys_saved.cfg";
    ASSERT_TRUE(desktop_keys_save(path.c_str()));
    keyboard_bind_defaults();
    desktop_keys_load(path.c_str());
    EXPECT_EQ(keyboard_bound_key(row_of("START")), SDLK_F5);
    EXPECT_EQ(keyboard_bound_key(row_of("PAUSE")), 0);
    EXPECT_EQ(keyboard_bound_key(row_of("SELECT")), SDLK_TAB);
    EXPECT_EQ(keyboard_bound_key(row_of("VOL_UP_2")), SDLK_EQUALS) << "a key named = comes back";
}

}  // namespace
