// Start-up with real files in a scratch directory: every failed start
// ends in the launcher without running the console.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "frontend/app.h"
#include "frontend/buttons.h"
#include "frontend/picture_file.h"
#include "frontend/video.h"
#include "platform/platform.h"
#include "app_test_support.h"
#include "test_app.h"

constexpr size_t STARTUP_BIOS_SIZE = 8192;
constexpr size_t STARTUP_CART_SIZE = 8192;

static void startup_write_cartridge(const std::string &path) {
    std::string bytes(STARTUP_CART_SIZE, '\0');
    bytes[0] = '\x55';
    bytes[1] = '\xAA';
    FILE *out = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), out);
    fclose(out);
}

class StartupDeathTest : public ::testing::Test {
protected:
    ScratchDir scratch;
    Platform saved = platform;
    std::string record = scratch.file("record.txt");

    void SetUp() override { exit_record_install(record, scratch.file("none")); }
    void TearDown() override { platform = saved; }
};

TEST_F(StartupDeathTest, EveryFailedStartEndsInTheLauncher) {
    struct Row {
        const char *name;
        size_t bios_size;        // 0: no "coleco.rom"
        int cart;                // 0: no "default.rom", 1: a cartridge, 2: no cartridge header
        const char *video_driver;
    } rows[] = {
        {"no coleco.rom", 0, 1, "dummy"},
        {"BIOS one byte short", STARTUP_BIOS_SIZE - 1, 1, "dummy"},
        {"no default.rom", STARTUP_BIOS_SIZE, 0, "dummy"},
        {"default.rom is no cartridge", STARTUP_BIOS_SIZE, 2, "dummy"},
        {"no video driver", STARTUP_BIOS_SIZE, 1, "no-such-driver"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchDir home;
        scratch_copy_skins(home);
        if (row.bios_size > 0) {
            scratch_write_file(home.file("coleco.rom"), row.bios_size, 0xFF);
        }
        if (row.cart == 1) {
            startup_write_cartridge(home.file("default.rom"));
        } else if (row.cart == 2) {
            scratch_write_file(home.file("default.rom"), STARTUP_CART_SIZE, 0x00);
        }
        remove(record.c_str());
        EXPECT_EXIT(
            {
                setenv("SDL_VIDEODRIVER", row.video_driver, 1);
                // A console that did start would never return: end it.
                alarm(20);
                if (chdir(home.path.c_str()) != 0) {
                    exit(5);
                }
                exit(app_main(0, nullptr));
            },
            testing::ExitedWithCode(0), "");
        EXPECT_EQ(exit_record_read(record),
                  "unmap pll=000000 pwrmode=0 stdout=closed pending=-\n"
                  "replace dir=/usr/gp2x path=/usr/gp2x/gp2xmenu argv=/usr/gp2x/gp2xmenu"
                  " stdout=closed stderr=closed pending=-\n");
    }
}

// Without a usable skin the program stops at start-up with status 1 and a
// message on standard output, and the launcher still starts.
TEST_F(StartupDeathTest, MissingSkinEndsWithStatusOneAndItsMessage) {
    struct Row {
        const char *name;
        bool skins;                // copy the shipped skins
        const char *remove_image;  // then delete this one
        const char *message;
    } rows[] = {
        {"no graphics folder", false, nullptr, "no keyboard skin in ./graphics/ directory !\n"},
        {"a skin image missing", true, "graphics/default/nums_s.png",
         "can't load image ./graphics/default//nums_s.png\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchDir home;
        if (row.skins) {
            scratch_copy_skins(home);
            ASSERT_EQ(remove(home.file(row.remove_image).c_str()), 0);
        }
        scratch_write_file(home.file("coleco.rom"), STARTUP_BIOS_SIZE, 0xFF);
        startup_write_cartridge(home.file("default.rom"));
        std::string out = scratch.file("stdout.txt");
        remove(record.c_str());
        EXPECT_EXIT(
            {
                alarm(20);
                if (chdir(home.path.c_str()) != 0 || freopen(out.c_str(), "w", stdout) == nullptr) {
                    exit(5);
                }
                exit(app_main(0, nullptr));
            },
            testing::ExitedWithCode(1), "");
        EXPECT_EQ(exit_record_read(out), row.message);
        EXPECT_NE(exit_record_read(record).find("replace dir=/usr/gp2x path=/usr/gp2x/gp2xmenu"),
                  std::string::npos);
    }
}

// Counts the events asked for; there are none.
static int startup_polls = 0;
static int startup_count_poll(SDL_Event *) {
    startup_polls++;
    return 0;
}

// Counts the events asked for; the first one holds down the key in
// startup_key (none when it is SDLK_UNKNOWN).
static SDLKey startup_key = SDLK_UNKNOWN;
static int startup_key_poll(SDL_Event *event) {
    if (startup_polls++ > 0 || startup_key == SDLK_UNKNOWN) {
        return 0;
    }
    *event = SDL_Event{};
    event->type = SDL_KEYDOWN;
    event->key.keysym.sym = startup_key;
    return 1;
}

class PlatformInit : public ::testing::Test {
protected:
    ScratchDir scratch;
    Platform saved = platform;
    char previous_dir[4096] = {};
    App *app = nullptr;

    void SetUp() override {
        ASSERT_NE(getcwd(previous_dir, sizeof previous_dir), nullptr);
        scratch_copy_skins(scratch);
        ASSERT_EQ(chdir(scratch.path.c_str()), 0);
        exit_record_install(scratch.file("record.txt"), scratch.file("none"));
        platform.poll_event = startup_count_poll;
        startup_polls = 0;
        app = test_app_new();
        ASSERT_NE(app, nullptr);
    }
    void TearDown() override {
        if (app != nullptr) {
            app_stop_platform(app);
        }
        test_app_delete(app);
        platform = saved;
        EXPECT_EQ(chdir(previous_dir), 0);
    }
    uint16_t screen_pixel(int x, int y) const {
        SDL_Surface *screen = app->screen.surface;
        return static_cast<uint16_t *>(screen->pixels)[y * (screen->pitch / 2) + x];
    }
};

// A real PNG splash, written the way the program writes its pictures.
static void startup_write_splash(const char *path, uint16_t colour) {
    SDL_Surface *picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
    SDL_FillRect(picture, nullptr, colour);
    ASSERT_EQ(picture_write_png(picture, path), 1);
    SDL_FreeSurface(picture);
}

TEST_F(PlatformInit, ShowsTheSplashWithItsVersionAndDrainsFiftyReads) {
    startup_write_splash("splash.png", 0xF800);
    ASSERT_TRUE(app_start_platform(app));

    EXPECT_EQ(screen_pixel(0, 0), 0xF800);
    EXPECT_EQ(screen_pixel(319, 239), 0xF800);
    const uint16_t grey = 0xA514;   // (160, 160, 160) in RGB565
    int grey_inside = 0;
    int grey_elsewhere = 0;
    for (int y = 0; y < 240; y++) {
        for (int x = 0; x < 320; x++) {
            bool inside = x >= 140 && x < 140 + 5 * 6 && y >= 224 && y < 234;
            (inside ? grey_inside : grey_elsewhere) += screen_pixel(x, y) == grey;
        }
    }
    EXPECT_GT(grey_inside, 20) << "the version text \"1.1.0\" at (140, 224)";
    EXPECT_EQ(grey_elsewhere, 0);
    EXPECT_EQ(startup_polls, 50);
}

TEST_F(PlatformInit, MakesTheWorkSurfacesInTheScreenFormatAndLeavesAudioPaused) {
    ASSERT_TRUE(app_start_platform(app));

    SDL_Surface *screen_surface = app->screen.surface;
    ASSERT_NE(screen_surface, nullptr);
    EXPECT_EQ(screen_surface->w, 320);
    EXPECT_EQ(screen_surface->h, 240);
    EXPECT_EQ(screen_surface->format->BitsPerPixel, 16);
    // Every part draws into that screen.
    EXPECT_EQ(static_cast<void *>(gfx_pixel_address(app, 0, 0)), screen_surface->pixels);
    struct Row {
        const char *name;
        SDL_Surface *surface;
        int w, h;
    } rows[] = {
        {"stretch source", app->screen.stretch, 272, 208},
        {"slot 0", app->session.slots[0].thumbnail, 136, 104},
        {"slot 4", app->session.slots[4].thumbnail, 136, 104},
        {"browser preview", app->screen.preview, 136, 104},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.surface, nullptr);
        EXPECT_EQ(row.surface->w, row.w);
        EXPECT_EQ(row.surface->h, row.h);
        EXPECT_EQ(row.surface->format->BitsPerPixel, screen_surface->format->BitsPerPixel);
        EXPECT_EQ(row.surface->format->Rmask, screen_surface->format->Rmask);
        EXPECT_EQ(row.surface->format->Gmask, screen_surface->format->Gmask);
        EXPECT_EQ(row.surface->format->Bmask, screen_surface->format->Bmask);
        EXPECT_EQ(row.surface->format->Amask, 0u);
    }
    // The game picture is converted into the stretch surface: its first
    // pixel takes the colour of the frame's first one.
    SDL_Surface *stretch = app->screen.stretch;
    static_cast<uint16_t *>(stretch->pixels)[0] = 0xFFFF;
    app->machine->vdp.palette565[app->machine->vdp.frame[0]] = 0x1234;
    video_convert_frame(app);
    EXPECT_EQ(static_cast<uint16_t *>(stretch->pixels)[0], 0x1234);
    for (int slot = 0; slot < APP_SLOT_COUNT; slot++) {
        EXPECT_EQ(app->session.slots[slot].thumbnail, app->screen.slot_thumbs[slot]);
    }
    // The preview is a surface of its own, none of the slots' thumbnails.
    EXPECT_EQ(std::count(std::begin(app->screen.slot_thumbs), std::end(app->screen.slot_thumbs), app->screen.preview), 0);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
}

// X or START held during the splash ends its polling at once; any other
// button does not.
TEST_F(PlatformInit, SplashPollingStopsAtXOrStart) {
    ASSERT_TRUE(app_start_platform(app));
    struct Row {
        const char *name;
        SDLKey key;   // the desktop key that holds the handheld button
        int polls;
    } rows[] = {
        {"X", SDLK_x, 1},
        {"START", SDLK_RETURN, 1},
        {"B", SDLK_z, 50},
        {"nothing", SDLK_UNKNOWN, 50},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        app->input.reader = ButtonReaderState{};
        startup_key = row.key;
        platform.poll_event = startup_key_poll;
        startup_polls = 0;
        splash_show(app);
        EXPECT_EQ(startup_polls, row.polls);
    }
}
