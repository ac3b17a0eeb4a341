// What the hotkeys and the volume keys say over the game (on a desktop):
// one message each, replacing the one before.
#include <gtest/gtest.h>

#include <string>

#include "frontend/app.h"
#include "frontend/kbd.h"
#include "frontend/overlay.h"
#include "input_script.h"
#include "platform/platform.h"

namespace {

class HotkeyMessage : public InputTest {
protected:
    std::string message() const {
        return app->present.overlay.message_on ? app->present.overlay.message : "(none)";
    }
};

TEST_F(HotkeyMessage, EachHotkeySaysWhatItDid) {
    if (!platform_is_desktop()) GTEST_SKIP() << "the messages over the game are the desktop's";
    app->session.current_slot = 2;
    app->session.slots[2].used = 0;
    app->options.cv_auto_fire_period = 4;
    const struct {
        ConsoleKey hotkey;
        const char *says;
    } rows[] = {
        {KBD_KEY_C_FPS, "Frame rate on"},
        {KBD_KEY_C_FPS, "Frame rate off"},
        {KBD_KEY_C_AUTOFIRE, "Auto-fire on"},
        {KBD_KEY_C_AUTOFIRE, "Auto-fire off"},
        {KBD_KEY_C_INCFIRE, "Auto-fire period 6"},
        {KBD_KEY_C_DECFIRE, "Auto-fire period 5"},
        {KBD_KEY_C_LOAD, "Slot 3 is empty"},
    };
    for (const auto &row : rows) {
        kbd_hotkey(app, row.hotkey);
        EXPECT_EQ(message(), row.says);
        EXPECT_EQ(app->present.overlay.tone, OVERLAY_INFO);
    }
}

// F12 asks the loop for a screenshot (video_test: its file and message).
TEST_F(HotkeyMessage, F12AsksForAScreenshot) {
    if (!platform_is_desktop()) GTEST_SKIP() << "F12 is the desktop's";
    EXPECT_FALSE(app->screenshot_asked);
    script_key(SDLK_F12, true);
    input_pass(app, INPUT_NO_WAIT);
    EXPECT_TRUE(app->screenshot_asked);
    script_key(SDLK_F12, false);
    input_pass(app, INPUT_NO_WAIT);
    EXPECT_TRUE(app->screenshot_asked) << "until the loop takes it";
}

TEST_F(HotkeyMessage, EveryVolumeStepShowsTheLevel) {
    if (!platform_is_desktop()) GTEST_SKIP() << "the messages over the game are the desktop's";
    const int32_t start = audio_get_volume(&app->audio);
    script_key(SDLK_PLUS, true);
    input_pass(app, INPUT_NO_WAIT);
    EXPECT_EQ(message(), "Volume " + std::to_string(start + 2));
    input_script.now_ms += 301;                 // the first repeat
    input_pass(app, INPUT_NO_WAIT);
    EXPECT_EQ(message(), "Volume " + std::to_string(start + 4));
    script_key(SDLK_PLUS, false);
    input_pass(app, INPUT_NO_WAIT);
    script_key(SDLK_MINUS, true);
    input_pass(app, INPUT_NO_WAIT);
    EXPECT_EQ(message(), "Volume " + std::to_string(start + 2));
}

// P in the game: the loop pauses with the sound off until P comes again;
// the keys pressed meanwhile are read, and the game goes on with them.
TEST_F(HotkeyMessage, PausePausesTheSoundUntilPComesAgain) {
    platform.delay_ms = [](uint32_t) {};
    app->options.cv_speed_limiter = 0;          // the script's clock stands still
    ASSERT_TRUE(audio_open(&app->audio));
    app->options.cv_snd_enable = 1;
    audio_set_enabled(&app->audio, 1);
    audio_resume(&app->audio);
    // Once the pause has begun (the sound off), P comes again with Z.
    static TestAudioStatus during = SDL_AUDIO_STOPPED;
    static int (*script_poll)(SDL_Event *) = nullptr;
    static bool again = false;
    script_poll = platform.poll_event;
    again = false;
    platform.poll_event = [](SDL_Event *event) {
        during = SDL_GetAudioStatus();
        if (during == SDL_AUDIO_PAUSED && !again) {
            again = true;
            script_key(SDLK_p, true);
            script_key(SDLK_z, true);
        }
        return script_poll(event);
    };
    script_key(SDLK_p, true);
    script_key(SDLK_p, false);
    script_key(SDLK_x, true);
    EXPECT_TRUE(app_frame(app));
    EXPECT_TRUE(again) << "paused";
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING) << "after";
    EXPECT_FALSE(app->pause_asked);
    EXPECT_EQ(script_pending(), 0u) << "the pause ended at the second P";
    EXPECT_TRUE(app_frame(app));
    EXPECT_EQ(app->machine->controller[0] & 0x40, 0) << "X, pressed while paused, reaches the game";
    audio_close(&app->audio);
}

}  // namespace
