// The desktop program as a user meets it, end to end: the real binary in a
// real X server (Xvfb, a 1000x600 screen, no window manager), a cartridge named on the command
// line, keys typed with xdotool while the mouse is moved, fullscreen and
// back, a hotkey's message, the pause. The controller cartridge shows what
// the console reads from the controller ports, read back off the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "controller_screen.h"
#include "x_session.h"

namespace {

constexpr int SHOW_TIMEOUT_MS = 3000;
constexpr int DISPLAY_W = 1000, DISPLAY_H = 600;
// Fullscreen on 1000x600: twice the 320x240 screen, in the middle.
constexpr int FULL_SCALE = 2;
constexpr int FULL_LEFT = (DISPLAY_W - 320 * FULL_SCALE) / 2;
constexpr int FULL_TOP = (DISPLAY_H - 240 * FULL_SCALE) / 2;

constexpr ControllerBytes IDLE = {0x7F, 0x7F, 0x7F, 0x7F};
constexpr ControllerBytes FIRE1 = {0x3F, 0x7F, 0x7F, 0x7F};
constexpr ControllerBytes UP = {0x7F, 0x7E, 0x7F, 0x7F};

bool rgb_at(const FrameRgb &picture, int x, int y, int *r, int *g, int *b) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
        return false;
    }
    const uint8_t *p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
    *r = p[0];
    *g = p[1];
    *b = p[2];
    return true;
}

// Pixels of a kind in a box of the picture.
int count_pixels(const FrameRgb &picture, int x0, int y0, int x1, int y1, bool (*kind)(int, int, int)) {
    int count = 0;
    for (int y = y0; y <= y1; y++) {
        for (int x = x0; x <= x1; x++) {
            int r, g, b;
            if (rgb_at(picture, x, y, &r, &g, &b) && kind(r, g, b)) {
                count++;
            }
        }
    }
    return count;
}

bool yellow(int r, int g, int b) { return r > 180 && g > 180 && b < 80; }
bool white(int r, int g, int b) { return r > 180 && g > 180 && b > 180; }
bool not_black(int r, int g, int b) { return r + g + b > 30; }

// One pixel of each scale x scale block of the picture's part that starts
// at (left, top): the 320x240 screen as the window showed it.
FrameRgb shrink(const FrameRgb &root, int left, int top, int scale) {
    FrameRgb screen;
    screen.width = 320;
    screen.height = 240;
    screen.rgb.resize(320 * 240 * 3);
    for (int y = 0; y < 240; y++) {
        for (int x = 0; x < 320; x++) {
            int r = 0, g = 0, b = 0;
            rgb_at(root, left + x * scale, top + y * scale, &r, &g, &b);
            uint8_t *p = &screen.rgb[(static_cast<size_t>(y) * 320 + x) * 3];
            p[0] = static_cast<uint8_t>(r);
            p[1] = static_cast<uint8_t>(g);
            p[2] = static_cast<uint8_t>(b);
        }
    }
    return screen;
}

FrameRgb shrink_fullscreen(const FrameRgb &root) {
    return shrink(root, FULL_LEFT, FULL_TOP, FULL_SCALE);
}

class DesktopPlay : public ::testing::Test {
protected:
    static std::string folder;
    static std::string window;
    static pid_t program;
    static FrameRgb last;

    // The demo stays the start cartridge; the controller cartridge is
    // named on the command line, by a path relative to where it starts.
    static void SetUpTestSuite() {
        ASSERT_TRUE(controller_screen_learn_digits()) << "controller cartridge or boot ROM missing in " CV_ROM_DIR;
        ASSERT_EQ(x_start_server("1000x600x24"), "");
        folder = x_copy_program_dir(CV_PROGRAM_DIR);
        ASSERT_NE(folder, "") << "no program directory " CV_PROGRAM_DIR;
        ASSERT_EQ(std::system(("mkdir -p '" + folder + "/games' && cp '" CV_ROM_DIR "/controller_read.rom' '" + folder +
                               "/games/' && cp '" CV_ROM_DIR "/boot.rom' '" + folder + "/coleco.rom'")
                                  .c_str()),
                  0);
        program = x_start_program_with(folder, folder + "/colecowiz", {"games/controller_read.rom"}, {},
                                       folder + "/program.log");
        window = x_find_window("ColecoWiz");
        ASSERT_NE(window, "") << "the program's window did not appear";
        // In the corner, under the pointer the tests move.
        x_move_window(window, 0, 0);
        x_focus(window);
    }

    static void TearDownTestSuite() { x_end_session(program, folder); }

    void SetUp() override {
        if (window.empty()) {
            GTEST_SKIP() << "no window";
        }
    }

    static ControllerBytes wait_for(const ControllerBytes &expected, int timeout_ms = SHOW_TIMEOUT_MS) {
        return controller_screen_wait(window, expected, false, timeout_ms, 25, &last);
    }

    // Captures until `done` holds for the window's picture; false when the
    // time is up.
    static bool wait_until(bool (*done)(const FrameRgb &), int timeout_ms = SHOW_TIMEOUT_MS) {
        for (int waited = 0; waited < timeout_ms; waited += 25) {
            if (x_capture(window, &last) && done(last)) {
                return true;
            }
            x_sleep_ms(25);
        }
        return false;
    }

    static void hotkey(const char *shoulder, const char *button) {
        x_key_down(shoulder);
        x_sleep_ms(60);
        x_key_down(button);
        x_sleep_ms(120);
        x_key_up(button);
        x_key_up(shoulder);
    }
};

std::string DesktopPlay::folder;
std::string DesktopPlay::window;
pid_t DesktopPlay::program = -1;
FrameRgb DesktopPlay::last;

// The demo would show nothing of the kind: the bytes on screen are the
// controller cartridge's, so the one named on the command line runs, and
// at once.
TEST_F(DesktopPlay, ACartridgeFromTheCommandLineRuns) {
    EXPECT_TRUE(controller_screen_shows(wait_for(IDLE), IDLE));
    EXPECT_EQ(x_find_window("controller_read - ColecoWiz"), window) << "the window's title names the game";
}

// A few hundred pointer motions a second over the window, kept up well
// before and during the keys: each press shows on screen in well under a
// second, and each release too, so nothing is left held.
TEST_F(DesktopPlay, KeysActInTimeWhileTheMouseMoves) {
    ASSERT_TRUE(controller_screen_shows(wait_for(IDLE), IDLE));
    const pid_t mouse = x_start_mouse(300);
    x_sleep_ms(1500);
    const struct {
        const char *key;
        ControllerBytes pressed;
    } rows[] = {{"x", FIRE1}, {"Up", UP}, {"x", FIRE1}, {"Up", UP}, {"x", FIRE1}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.key);
        x_key_down(row.key);
        EXPECT_TRUE(controller_screen_shows(wait_for(row.pressed, 1000), row.pressed)) << "the press";
        x_sleep_ms(200);
        x_key_up(row.key);
        EXPECT_TRUE(controller_screen_shows(wait_for(IDLE, 1000), IDLE)) << "the release";
        x_sleep_ms(200);
    }
    x_stop_mouse(mouse);
}

// The window's picture in fullscreen: the display's size, the screen
// twice over in the middle, black around it. (Where the window lies on the
// display is the window manager's business: Xvfb has none, so the test
// puts it in the corner.)
bool fullscreen_shown(const FrameRgb &full) {
    if (full.width != DISPLAY_W || full.height != DISPLAY_H) {
        return false;
    }
    const bool border_black =
        count_pixels(full, 0, 0, FULL_LEFT - 1, DISPLAY_H - 1, not_black) == 0 &&
        count_pixels(full, FULL_LEFT + 320 * FULL_SCALE, 0, DISPLAY_W - 1, DISPLAY_H - 1, not_black) == 0 &&
        count_pixels(full, 0, 0, DISPLAY_W - 1, FULL_TOP - 1, not_black) == 0 &&
        count_pixels(full, 0, FULL_TOP + 240 * FULL_SCALE, DISPLAY_W - 1, DISPLAY_H - 1, not_black) == 0;
    return border_black && controller_screen_read(shrink_fullscreen(full), false) == IDLE;
}

// F11 makes the whole display the picture, twice the size, in the middle
// on black; Alt+Return goes back to the 1:1 window without playing START
// (the on-screen keypad stays closed), and the game goes on in both.
TEST_F(DesktopPlay, FullscreenAndBack) {
    ASSERT_TRUE(controller_screen_shows(wait_for(IDLE), IDLE));
    x_key_tap("F11");
    ASSERT_TRUE(wait_until([](const FrameRgb &picture) {
        x_move_window(window, 0, 0);
        return picture.width == DISPLAY_W && picture.height == DISPLAY_H;
    })) << "the window is " << last.width << "x" << last.height;
    ASSERT_TRUE(wait_until(fullscreen_shown)) << "the fullscreen picture (the window " << last.width << "x"
                                                 << last.height << ")";
    x_key_down("x");
    EXPECT_TRUE(wait_until([](const FrameRgb &full) {
        return full.width == DISPLAY_W && controller_screen_read(shrink_fullscreen(full), false) == FIRE1;
    })) << "keys still reach the game in fullscreen";
    x_key_up("x");

    x_key_tap("alt+Return");
    window = x_find_window("ColecoWiz");
    ASSERT_NE(window, "");
    ASSERT_TRUE(wait_until([](const FrameRgb &picture) { return picture.width == 320 && picture.height == 240; }))
        << "the window is " << last.width << "x" << last.height;
    EXPECT_TRUE(controller_screen_shows(wait_for(IDLE), IDLE)) << "the 1:1 window again, the keypad closed";
    x_focus(window);
}

// A window made 700x500 shows the screen twice its size in the middle
// (30, 10), black around; back at 320x240 it shows it 1:1 again, and keys
// act all the while.
constexpr int RESIZED_W = 700, RESIZED_H = 500;
constexpr int RESIZED_LEFT = (RESIZED_W - 640) / 2, RESIZED_TOP = (RESIZED_H - 480) / 2;

TEST_F(DesktopPlay, AResizedWindowShowsTheLargestWholeScaleInTheMiddle) {
    ASSERT_TRUE(controller_screen_shows(wait_for(IDLE), IDLE));
    x_resize_window(window, RESIZED_W, RESIZED_H);
    x_key_down("x");
    EXPECT_TRUE(wait_until([](const FrameRgb &picture) {
        x_move_window(window, 0, 0);   // all of it on the screen, where import sees it
        return picture.width == RESIZED_W && picture.height == RESIZED_H &&
               controller_screen_read(shrink(picture, RESIZED_LEFT, RESIZED_TOP, 2), false) == FIRE1;
    })) << "the window is " << last.width << "x" << last.height;
    x_key_up("x");
    EXPECT_EQ(count_pixels(last, 0, 0, RESIZED_LEFT - 1, RESIZED_H - 1, not_black), 0) << "black left of it";
    EXPECT_EQ(count_pixels(last, 0, 0, RESIZED_W - 1, RESIZED_TOP - 1, not_black), 0) << "black above it";
    x_resize_window(window, 320, 240);
    EXPECT_TRUE(wait_until([](const FrameRgb &picture) {
        return picture.width == 320 && picture.height == 240 && controller_screen_read(picture, false) == IDLE;
    })) << "the window is " << last.width << "x" << last.height;
}

bool message_shown(const FrameRgb &picture) {
    return count_pixels(picture, 0, 228, 319, 237, yellow) > 20;
}

bool message_gone(const FrameRgb &picture) {
    return count_pixels(picture, 0, 224, 319, 239, not_black) == 0;
}

bool fps_shown(const FrameRgb &picture) {
    return count_pixels(picture, 0, 0, 41, 9, white) > 20;
}

bool fps_gone(const FrameRgb &picture) {
    return count_pixels(picture, 0, 0, 60, 15, not_black) == 0;
}

// The left shoulder's A (Q and A) switches the frame-rate line: a yellow
// message says so at the bottom for a second and is gone after it; when
// the line goes off, nothing of it stays in the margin.
TEST_F(DesktopPlay, AHotkeysMessageShowsForASecond) {
    ASSERT_TRUE(controller_screen_shows(wait_for(IDLE), IDLE));
    ASSERT_TRUE(message_gone(last));
    x_sleep_ms(1100);   // hotkeys run at most once a second
    hotkey("q", "a");
    ASSERT_TRUE(wait_until(message_shown, 1000)) << "the message came";
    EXPECT_TRUE(fps_shown(last)) << "with the frame-rate line";
    x_sleep_ms(1300);
    ASSERT_TRUE(x_capture(window, &last));
    EXPECT_TRUE(message_gone(last)) << "and was gone a second later";
    EXPECT_TRUE(fps_shown(last));

    hotkey("q", "a");
    ASSERT_TRUE(wait_until(message_shown, 1000)) << "the second message came";
    EXPECT_TRUE(wait_until(fps_gone, 1000)) << "the frame-rate line was wiped";
    x_sleep_ms(1300);
    ASSERT_TRUE(x_capture(window, &last));
    EXPECT_TRUE(message_gone(last));
    EXPECT_TRUE(fps_gone(last));
}

bool paused_shown(const FrameRgb &picture) {
    return count_pixels(picture, 100, 112, 219, 128, yellow) > 20;
}

// P stops the game: "Paused" lies over the picture, where the next frame
// would cover it, and stays while a key is pressed; P again goes on, and
// the game sees the key.
TEST_F(DesktopPlay, PPausesAndGoesOn) {
    ASSERT_TRUE(controller_screen_shows(wait_for(IDLE), IDLE));
    x_key_tap("p");
    ASSERT_TRUE(wait_until(paused_shown)) << "\"Paused\" over the game";
    x_key_down("x");
    x_sleep_ms(500);
    ASSERT_TRUE(x_capture(window, &last));
    EXPECT_TRUE(paused_shown(last)) << "no frame has been shown since";
    x_key_tap("p");
    EXPECT_TRUE(controller_screen_shows(wait_for(FIRE1), FIRE1)) << "the game goes on and sees the key";
    x_key_up("x");
    EXPECT_TRUE(controller_screen_shows(wait_for(IDLE), IDLE));
}

// Last, as it ends the program.
TEST_F(DesktopPlay, EscapeLeavesTheProgram) {
    EXPECT_EQ(x_escape_exit(program), 0);
    program = -1;
}

}  // namespace
