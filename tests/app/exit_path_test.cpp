// The ways out of the program, each a run of app_main in a child process
// so it can really exit: the loop ends on the window's close button or on
// Escape, then the clock goes back to 300 MHz, the register window is
// released after the standard streams are closed, every other stream is
// flushed, and only then is the launcher started from "/usr/gp2x".
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "frontend/app.h"
#include "platform/platform.h"
#include "app_test_support.h"

static const char *const LAUNCHED =
    "replace dir=/usr/gp2x path=/usr/gp2x/gp2xmenu argv=/usr/gp2x/gp2xmenu"
    " stdout=closed stderr=closed";

// Polls 1 to 50 are the splash's and 51 and 52 the first frame's (which
// opens the main menu); from then on every frame polls once.
constexpr int EXIT_IN_GAME_POLL = 60;
constexpr int EXIT_LATER_POLL = 120;

// The suite name makes GoogleTest run these first, while the test process
// has no SDL threads yet to upset the fork.
class ExitPathDeathTest : public ::testing::Test {
protected:
    ScratchDir scratch;
    Platform saved = platform;
    std::string record = scratch.file("record.txt");
    std::string pending = scratch.file("pending.txt");

    void SetUp() override { exit_record_install(record, pending); }
    void TearDown() override { platform = saved; }
};

// The program in home until its loop ends; the child's exit status is
// app_main's. A console that never stops would not return: alarm ends it.
static void exit_run_program(const ScratchDir &home) {
    alarm(20);
    if (chdir(home.path.c_str()) != 0) {
        exit(5);
    }
    exit(app_main(0, nullptr));
}

// The default game asks for 533 MHz; leaving puts the handheld back to
// 300 MHz (PLL 0x246400). A stream still holding unwritten text is
// flushed after the register window is released, before the launcher.
TEST_F(ExitPathDeathTest, LeavingRestoresTheClockFlushesStreamsThenStartsTheLauncher) {
    const struct Row {
        const char *name;
        ScriptedEvent leave;
    } rows[] = {
        {"window close button", {EXIT_IN_GAME_POLL, "close", scripted_quit()}},
        {"Escape", {EXIT_IN_GAME_POLL, "escape", scripted_key(SDLK_ESCAPE, true)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchDir home;
        scratch_make_home(home, true);
        ASSERT_EQ(mkdir(home.file("set").c_str(), 0755), 0);
        std::ofstream(home.file("set/default.set")) << "psp_cpu_clock=533\n";
        remove(record.c_str());
        remove(pending.c_str());
        event_script_install(&row.leave, 1);
        EXPECT_EXIT(
            {
                FILE *unflushed = fopen(pending.c_str(), "w");
                fputs("flushed", unflushed);
                exit_run_program(home);
            },
            testing::ExitedWithCode(0), "");
        EXPECT_EQ(exit_record_read(record),
                  "event " + std::string(row.leave.name) + "\n"
                  "unmap pll=246400 pwrmode=0 stdout=closed pending=-\n" + std::string(LAUNCHED) +
                      " pending=flushed\n");
    }
}

// With the real process replacement there is no launcher here: the
// program's own status is what the process ends with.
TEST_F(ExitPathDeathTest, ExitStatusIsKeptWhenTheLauncherCannotRun) {
    const struct Row {
        const char *name;
        bool skins;
        int status;
    } rows[] = {
        {"a start without a keypad skin", false, 1},
        {"left by the window close button", true, 0},
    };
    const ScriptedEvent leave = {EXIT_IN_GAME_POLL, "close", scripted_quit()};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchDir home;
        scratch_make_home(home, row.skins);
        event_script_install(&leave, 1);
        platform.replace_process = saved.replace_process;   // the real execv: no launcher here
        EXPECT_EXIT(exit_run_program(home), testing::ExitedWithCode(row.status), "");
    }
}

// Events that are not a request to leave, Escape's release among them,
// leave the game running: the close button that comes later is still
// delivered, and it ends the loop through the exit steps.
TEST_F(ExitPathDeathTest, WindowCloseButtonLeavesThroughTheExitPath) {
    const struct Row {
        const char *name;
        ScriptedEvent first;
    } rows[] = {
        {"Escape's release", {EXIT_IN_GAME_POLL, "escape-up", scripted_key(SDLK_ESCAPE, false)}},
        {"a key that plays nothing", {EXIT_IN_GAME_POLL, "f1", scripted_key(SDLK_F1, true)}},
        {"a joystick button above 18", {EXIT_IN_GAME_POLL, "button-19", scripted_joy_button(19, true)}},
        {"a mouse motion", {EXIT_IN_GAME_POLL, "mouse", scripted_mouse_motion()}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchDir home;
        scratch_make_home(home, true);
        const ScriptedEvent script[] = {row.first, {EXIT_LATER_POLL, "close", scripted_quit()}};
        remove(record.c_str());
        event_script_install(script, 2);
        EXPECT_EXIT(exit_run_program(home), testing::ExitedWithCode(0), "");
        const std::string text = exit_record_read(record);
        EXPECT_EQ(text.rfind("event " + std::string(row.first.name) + "\nevent close\nunmap ", 0), 0u) << text;
        EXPECT_NE(text.find(LAUNCHED), std::string::npos) << text;
    }
}
