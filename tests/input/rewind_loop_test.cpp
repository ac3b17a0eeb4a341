// Rewind, fast-forward and run-ahead through the program's own loop: the
// App runs the demo cartridge pass by pass (app_frame) with scripted keys.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "frontend/app.h"
#include "frontend/app_rewind.h"
#include "frontend/cart_file.h"
#include "frontend/game_path.h"
#include "frontend/settings.h"
#include "frontend/state.h"
#include "frontend/rewind/fast_forward.h"
#include "input_script.h"
#include "platform/platform.h"
#include "test_app.h"

namespace {

// What a pass leaves that the player sees or the game keeps.
struct Seen {
    std::vector<uint8_t> picture;
    std::vector<uint8_t> memory;
};

Seen seen_of(const Machine &machine, const uint8_t *picture = nullptr) {
    const uint8_t *frame = picture != nullptr ? picture : machine.vdp.frame;
    return Seen{std::vector<uint8_t>(frame, frame + FRAME_WIDTH * FRAME_HEIGHT),
                std::vector<uint8_t>(machine.memory, machine.memory + COLECO_MEMORY_SIZE)};
}

bool operator==(const Seen &a, const Seen &b) { return a.picture == b.picture && a.memory == b.memory; }

// A frame as the loop runs one that is not heard: the samples dropped.
void run_silent_frame(Machine *machine) {
    machine_run_frame(machine);
    int16_t dropped[2 * 1024];
    while (machine_read_audio(machine, dropped, 1024) > 0) {
    }
}

class RewindLoop : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        ASSERT_TRUE(test_app_power_on(app, "default"));
        ASSERT_TRUE(app->rewind_on && app->ahead_on) << "the buffers could not be had";
        app->options.cv_speed_limiter = 0;   // the scripted clock: no pacing
        app_reset_console(app);
    }
    // Runs `passes` passes, keeping what each left.
    void play(int passes, std::vector<Seen> *kept = nullptr) {
        for (int i = 0; i < passes; i++) {
            ASSERT_TRUE(app_frame(app));
            if (kept != nullptr) {
                kept->push_back(seen_of(*app->machine));
            }
        }
    }
    // The message shown over the game; the handheld shows none.
    void expect_message(const char *text) const {
        if (platform_is_desktop()) {
            EXPECT_STREQ(app->present.overlay.message_on ? app->present.overlay.message : "(none)", text);
        }
    }
};

// Holding Backspace for N passes after M of play goes back to the machine
// as it was after pass M - N; releasing it plays on from there.
TEST_F(RewindLoop, HoldingTheRewindKeyStepsBackOneFrameAPass) {
    constexpr int played = 120, back = 45;
    std::vector<Seen> kept;
    play(played - 1, &kept);
    script_key(SDLK_BACKSPACE, true);        // read by the last ordinary pass
    play(1, &kept);
    play(back);
    EXPECT_TRUE(seen_of(*app->machine) == kept[played - 1 - back]) << "after " << back << " steps back";
    EXPECT_TRUE(app->rewinding);
    script_key(SDLK_BACKSPACE, false);
    play(1);                                  // still a step back: the release is read after it
    play(1);
    EXPECT_FALSE(app->rewinding);
    EXPECT_TRUE(seen_of(*app->machine) == kept[played - back - 1]) << "the game goes on from there";
}

// The buffer holds only what was played since the reset: rewinding stops at
// the oldest frame, stays there and says so.
TEST_F(RewindLoop, RewindingStopsAtTheOldestFrameWithAMessage) {
    std::vector<Seen> kept;
    play(10, &kept);
    app->input.rewind_held = 1;               // the handheld's chord, as the key map sets it
    play(15);
    EXPECT_TRUE(seen_of(*app->machine) == kept[0]);
    expect_message("Rewind: no older frame");
    app->input.rewind_held = 0;
}

// A reset and a cartridge change forget the history: nothing before them
// can be stepped back into.
TEST_F(RewindLoop, AResetOrACartridgeChangeClearsTheHistory) {
    play(30);
    EXPECT_GT(rewind_steps(&app->rewind), 0u);
    ASSERT_TRUE(app_do(app, AppAction{APP_ACTION_RESET, 0, false}));
    EXPECT_EQ(rewind_steps(&app->rewind), 0u) << "after a reset";
    play(30);
    EXPECT_GT(rewind_steps(&app->rewind), 0u);
    ASSERT_TRUE(cart_load_file(app, test_rom_path("ram_lives").c_str()));
    EXPECT_EQ(rewind_steps(&app->rewind), 0u) << "after a cartridge change";
    app->input.rewind_held = 1;
    play(3);
    expect_message("Rewind: no older frame");
}

// A controller device change forgets the history (the frames before were
// played with the other device); applying the same devices again keeps it.
TEST_F(RewindLoop, AControllerDeviceChangeClearsTheHistory) {
    play(30);
    const size_t steps = rewind_steps(&app->rewind);
    ASSERT_GT(steps, 0u);
    settings_apply_controllers(app);
    EXPECT_EQ(rewind_steps(&app->rewind), steps) << "the same devices";
    app->options.controllers = ControllerSettings{CONTROLLER_HAND, CONTROLLER_ROLLER};
    settings_apply_controllers(app);
    EXPECT_EQ(machine_controller_device(app->machine, 1), CONTROLLER_ROLLER);
    EXPECT_EQ(rewind_steps(&app->rewind), 0u) << "after port 2 changed";
    play(30);
    EXPECT_GT(rewind_steps(&app->rewind), 0u);
    ASSERT_EQ(settings_load(app), 1) << "no file: the game's built-in devices";
    EXPECT_EQ(machine_controller_device(app->machine, 1), CONTROLLER_HAND);
    EXPECT_EQ(rewind_steps(&app->rewind), 0u) << "after the game's settings put the hand controller back";
}

// At 4x a pass runs four frames, every one kept for rewinding, and the
// picture is the last one's.
TEST_F(RewindLoop, FastForwardAtFourRunsFourFramesAPass) {
    play(5);
    std::unique_ptr<Machine> reference(new Machine(*app->machine));
    app->options.cv_fast_forward = 4;
    app->input.fast_held = 1;
    const uint32_t steps_before = rewind_steps(&app->rewind);
    play(1);
    for (int i = 0; i < 4; i++) {
        run_silent_frame(reference.get());
    }
    EXPECT_TRUE(seen_of(*app->machine) == seen_of(*reference)) << "four frames in one pass";
    EXPECT_EQ(rewind_steps(&app->rewind), steps_before + 4);
    expect_message("Fast-forward 4x");
    app->options.cv_fast_forward = 99;
    EXPECT_EQ(fast_forward_speed(app->options.cv_fast_forward), FAST_FORWARD_MAX) << "never past 8x";
}

// Run-ahead 2 shows, after each pass, the picture an ordinary run shows two
// passes later, and leaves the machine as the ordinary pass did.
TEST_F(RewindLoop, RunAheadTwoShowsTheFrameOfTwoPassesLater) {
    play(5);
    std::unique_ptr<Machine> reference(new Machine(*app->machine));
    app->options.cv_run_ahead = 2;
    play(1);
    const Seen ordinary = seen_of(*app->machine);
    const Seen shown = seen_of(*app->machine, app->ahead.picture);
    run_silent_frame(reference.get());
    EXPECT_TRUE(seen_of(*reference) == ordinary) << "the machine is put back";
    run_silent_frame(reference.get());
    run_silent_frame(reference.get());
    EXPECT_EQ(shown.picture, seen_of(*reference).picture);
    EXPECT_NE(shown.picture, ordinary.picture) << "the demo moves: the frames differ";
}

// A slot saved while stepping back holds the frame stepped back to; loading
// it later puts that frame back and starts a new history.
TEST_F(RewindLoop, SlotsSavedAndLoadedWhileRewinding) {
    char pattern[] = "/tmp/rewind_slots_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string home = pattern;
    ASSERT_EQ(mkdir((home + "/save").c_str(), 0755), 0);
    snprintf(app->session.HomeDir, sizeof app->session.HomeDir, "%s", home.c_str());
    game_files_select(app, "rewind");
    std::vector<Seen> kept;
    play(40, &kept);
    app->input.rewind_held = 1;
    play(10);
    ASSERT_TRUE(seen_of(*app->machine) == kept[29]);
    ASSERT_TRUE(app_do(app, AppAction{APP_ACTION_SAVE_SLOT, 1, false}));
    expect_message("State saved in slot 2");
    app->input.rewind_held = 0;
    play(20);
    ASSERT_TRUE(app_do(app, AppAction{APP_ACTION_LOAD_SLOT, 1, false}));
    expect_message("State loaded from slot 2");
    EXPECT_EQ(seen_of(*app->machine).memory, kept[29].memory);
    EXPECT_EQ(rewind_steps(&app->rewind), 0u) << "a load starts a new history";
    std::system(("rm -rf '" + home + "'").c_str());
}

}  // namespace
