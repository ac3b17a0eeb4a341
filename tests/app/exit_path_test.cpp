// The ways out of the program, each run in a child process so it can
// really exit: the clock goes back to 300 MHz, the register window is
// released after the standard streams are closed, every other stream is
// flushed, and only then is the launcher started from "/usr/gp2x".
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "frontend/app.h"
#include "platform/hw.h"
#include "platform/platform.h"
#include "app_test_support.h"

static const char *const LAUNCHED =
    "replace dir=/usr/gp2x path=/usr/gp2x/gp2xmenu argv=/usr/gp2x/gp2xmenu"
    " stdout=closed stderr=closed";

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

TEST_F(ExitPathDeathTest, MenuExitRestoresTheClockFlushesStreamsThenStartsTheLauncher) {
    EXPECT_EXIT(
        {
            hw_init();
            atexit(app_on_exit);
            hw_apply_cpu_clock(533);
            FILE *unflushed = fopen(pending.c_str(), "w");
            fputs("flushed", unflushed);
            app_exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(exit_record_read(record),
              "unmap pll=246400 pwrmode=0 stdout=closed pending=-\n" + std::string(LAUNCHED) +
                  " pending=flushed\n");
}

TEST_F(ExitPathDeathTest, ExitStatusIsKeptWhenTheLauncherCannotRun) {
    platform.replace_process = saved.replace_process;   // the real execv: no launcher here
    EXPECT_EXIT(
        {
            hw_init();
            atexit(app_on_exit);
            app_exit(1);
        },
        testing::ExitedWithCode(1), "");
}

TEST_F(ExitPathDeathTest, WindowCloseButtonLeavesThroughTheExitPath) {
    EXPECT_EXIT(
        {
            hw_init();
            atexit(app_on_exit);
            SDL_Init(SDL_INIT_VIDEO);
            platform_open_screen();
            SDL_Event quit = {};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            SDL_Event event;
            platform.poll_event(&event);
            exit(3);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_NE(exit_record_read(record).find(LAUNCHED), std::string::npos) << exit_record_read(record);
}
