// Start-up with real files in a scratch directory: every failed start
// ends in the launcher without running the console.
#include <SDL.h>
#include "tests/support/test_sdl.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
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

// Every failed start names the file it needed with its full path, or SDL's
// reason, on standard error, and ends with status 1.
TEST_F(StartupDeathTest, EveryFailedStartSaysWhyAndEndsInTheLauncher) {
    struct Row {
        const char *name;
        int bios;                // 0: no "coleco.rom", 1: 8192 bytes, 2: one byte short, 3: a folder
        int cart;                // 0: no "default.rom", 1: a cartridge, 2: no cartridge header, 3: a folder
        const char *video_driver;
        const char *message;     // after the home folder's path
    } rows[] = {
        {"no coleco.rom", 0, 1, "dummy", "/coleco.rom: No such file or directory"},
        {"BIOS one byte short", 2, 1, "dummy", "/coleco.rom: it holds 8191 bytes, 8192 are needed"},
        {"coleco.rom a folder", 3, 1, "dummy", "/coleco.rom: it is a folder, not a file"},
        {"no default.rom", 1, 0, "dummy", "/default.rom: No such file or directory"},
        {"default.rom is no cartridge", 1, 2, "dummy", "/default.rom: it is no cartridge"},
        {"default.rom a folder", 1, 3, "dummy", "/default.rom: it is a folder, not a file"},
        {"no video driver", 1, 1, "no-such-driver", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchDir home;
        scratch_copy_skins(home);
        if (row.bios == 3) {
            mkdir(home.file("coleco.rom").c_str(), 0700);
        } else if (row.bios > 0) {
            scratch_write_file(home.file("coleco.rom"), STARTUP_BIOS_SIZE - (row.bios == 2 ? 1 : 0), 0xFF);
        }
        if (row.cart == 1) {
            startup_write_cartridge(home.file("default.rom"));
        } else if (row.cart == 2) {
            scratch_write_file(home.file("default.rom"), STARTUP_CART_SIZE, 0x00);
        } else if (row.cart == 3) {
            mkdir(home.file("default.rom").c_str(), 0700);
        }
        remove(record.c_str());
        const std::string pattern = row.message ? "colecowiz: can't load the [A-Za-z ]+ " + home.path + row.message
                                                : std::string("colecowiz: can't (start SDL|open the screen): .+");
        EXPECT_EXIT(
            {
                setenv("SDL_VIDEODRIVER", row.video_driver, 1);
                // The message's hold on the screen needs no waiting here.
                platform.delay_ms = [](uint32_t) {};
                // A console that did start would never return: end it.
                alarm(20);
                if (chdir(home.path.c_str()) != 0) {
                    exit(5);
                }
                exit(app_main(0, nullptr));
            },
            testing::ExitedWithCode(1), pattern);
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
        const char *clear_words;   // on standard error, after the home folder's path
    } rows[] = {
        {"no graphics folder", false, nullptr, "no keyboard skin in ./graphics/ directory !\n",
         "/graphics/ \\(No such file or directory\\)"},
        {"a skin image missing", true, "graphics/default/nums_s.png",
         "can't load image ./graphics/default//nums_s.png\n", "/graphics/default//nums_s\\.png \\(.+\\)"},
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
                platform.delay_ms = [](uint32_t) {};
                alarm(20);
                if (chdir(home.path.c_str()) != 0 || freopen(out.c_str(), "w", stdout) == nullptr) {
                    exit(5);
                }
                exit(app_main(0, nullptr));
            },
            testing::ExitedWithCode(1), "colecowiz: .*" + home.path + row.clear_words);
        EXPECT_EQ(exit_record_read(out), row.message);
        EXPECT_NE(exit_record_read(record).find("replace dir=/usr/gp2x path=/usr/gp2x/gp2xmenu"),
                  std::string::npos);
    }
}

// A sound back-end that cannot start leaves the program silent but
// running, with one message on standard error; leaving then is as always.
TEST_F(StartupDeathTest, AFailingSoundBackEndRunsTheProgramSilent) {
    ScratchDir home;
    scratch_make_home(home, true);
    const std::string errors = scratch.file("stderr.txt");
    const ScriptedEvent script[] = {{60, "close", scripted_quit()}};
    remove(record.c_str());
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            event_script_install(script, 1);
            alarm(20);
            if (chdir(home.path.c_str()) != 0 || freopen(errors.c_str(), "w", stderr) == nullptr) {
                exit(5);
            }
            exit(app_main(0, nullptr));
        },
        testing::ExitedWithCode(0), "");
    const std::string text = exit_record_read(errors);
    EXPECT_EQ(text.rfind("Couldn't open audio: ", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(exit_record_read(record).find("event close"), std::string::npos);
}

// Counts the events asked for; there are none.
// A clock that moves on one millisecond at each reading, so the holds of
// the start take no test time.
static uint32_t startup_clock = 0;
static uint32_t startup_ticks() {
    return ++startup_clock;
}

static int startup_polls = 0;
static int startup_count_poll(SDL_Event *) {
    startup_polls++;
    return 0;
}

// Counts the events asked for; the first one holds down the key in
// startup_key (none when it is SDLK_UNKNOWN).
static TestKey startup_key = SDLK_UNKNOWN;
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
        platform.ticks_ms = startup_ticks;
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

TEST_F(PlatformInit, ShowsTheSplashWithItsVersionAndHoldsItASecond) {
    startup_write_splash("splash.png", 0xF800);
    ASSERT_TRUE(app_start_platform(app));
    EXPECT_LT(startup_clock, 100u) << "the start does not wait for the splash";
    // The loop's passes keep it up, without a screen, for a second of the clock.
    const uint32_t shown = startup_clock;
    int passes = 0;
    while (app->splash_held && passes++ < 5000) {
        EXPECT_EQ(screen_pixel(0, 0), 0xF800) << "the splash is up";
        ASSERT_TRUE(app_step(app));
        EXPECT_EQ(app_screen_top(app), SCREEN_NONE) << "no screen yet";
    }
    EXPECT_FALSE(app->splash_held);
    EXPECT_GE(startup_clock - shown, 1000u);
    splash_show(app);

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

// The splash takes the events pending when it is shown: a button held
// through it is held when the program goes on.
TEST_F(PlatformInit, SplashTakesThePendingEvents) {
    ASSERT_TRUE(app_start_platform(app));
    struct Row {
        const char *name;
        TestKey key;   // the desktop key that holds the handheld button
        ButtonMask held;
    } rows[] = {
        {"X", SDLK_x, BUTTON_X},
        {"START", SDLK_RETURN, BUTTON_START},
        {"nothing", SDLK_UNKNOWN, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        app->input.reader = ButtonReaderState{};
        startup_key = row.key;
        platform.poll_event = startup_key_poll;
        startup_polls = 0;
        splash_show(app);
        EXPECT_EQ(app->input.frame.held, row.held);
    }
}

// A start that cannot go on shows its words on the screen too, in red, and
// holds them there for a few seconds of the clock before the program ends.
TEST_F(PlatformInit, AFailedStartShowsItsMessageOnTheScreen) {
    ASSERT_TRUE(app_start_platform(app));
    const uint32_t before = startup_clock;
    testing::internal::CaptureStderr();
    app_start_failed(app, "can't load the BIOS %s: %s", std::string(300, 'x').c_str(), "No such file or directory");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "colecowiz: can't load the BIOS " + std::string(300, 'x') + ": No such file or directory\n");
    EXPECT_EQ(app->exit_status, 1);
    EXPECT_GE(startup_clock - before, 2000u);
    const uint16_t red = gfx_map_rgb(app, 255, 64, 64);
    int red_rows = 0, other = 0;
    for (int y = 0; y < 240; y++) {
        bool any = false;
        for (int x = 0; x < 320; x++) {
            const uint16_t pixel = screen_pixel(x, y);
            any = any || pixel == red;
            other += pixel != red && pixel != 0;
        }
        red_rows += any;
    }
    EXPECT_EQ(other, 0) << "the splash was not cleared";
    EXPECT_GT(red_rows, 5 * 7) << "a long message is broken into lines that all show";
}
