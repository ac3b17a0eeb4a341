// A file dropped on the window (SDL 2's drop event through the real
// queue): a cartridge loads as if chosen in the file browser and says so;
// a file that is no game is refused with the menu's words and the game
// goes on.
#include <SDL.h>
#include <gtest/gtest.h>

#if SDL_VERSION_ATLEAST(2, 0, 0)

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/app.h"
#include "input_script.h"
#include "platform/platform.h"
#include "test_app.h"

namespace {

class Dropping : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        platform.poll_event = saved.poll_event;   // SDL's own queue
        ASSERT_TRUE(platform_start()) << SDL_GetError();
        ASSERT_TRUE(test_app_power_on(app, "default"));
        app->options.cv_speed_limiter = 0;   // the scripted clock: no pacing
        std::snprintf(app->session.GameName, sizeof app->session.GameName, "default");
    }
    void TearDown() override {
        platform_stop();
        InputTest::TearDown();
    }
    std::string message() const {
        return app->present.overlay.message_on ? app->present.overlay.message : "(none)";
    }
};

void drop(const std::string &path) {
    SDL_Event event = {};
    event.type = SDL_DROPFILE;
    event.drop.file = SDL_strdup(path.c_str());   // SDL's reader frees it
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST_F(Dropping, ADroppedCartridgeLoads) {
    ASSERT_TRUE(app_frame(app));
    drop(test_rom_path("controller_read"));
    ASSERT_TRUE(app_frame(app));
    EXPECT_STREQ(app->session.GameName, "controller_read");
    EXPECT_EQ(message(), "File loaded !");
    app->options.cv_speed_limiter = 0;   // the game's own settings came with it
    EXPECT_TRUE(app_frame(app)) << "the new game runs";
}

TEST_F(Dropping, ADroppedTextFileIsRefusedAndTheGameGoesOn) {
    char path[] = "/tmp/colecowiz_drop_XXXXXX.txt";
    const int fd = mkstemps(path, 4);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "notes\n", 6), 6);
    close(fd);
    const std::vector<uint8_t> cartridge(app->machine->memory + 0x8000, app->machine->memory + 0x10000);
    ASSERT_TRUE(app_frame(app));
    drop(path);
    ASSERT_TRUE(app_frame(app));
    EXPECT_STREQ(app->session.GameName, "default");
    EXPECT_EQ(message(), "Can't load file !");
    ASSERT_TRUE(app_frame(app)) << "the game goes on";
    EXPECT_EQ(std::vector<uint8_t>(app->machine->memory + 0x8000, app->machine->memory + 0x10000), cartridge)
        << "the same cartridge";
    unlink(path);
}

}  // namespace

#endif
