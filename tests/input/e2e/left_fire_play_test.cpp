// The fire keys in a game, end to end: the real program in a real X window
// with our cartridge fire_left_shots, which fires with the left fire button
// as nearly every game does and shows the shots fired as its backdrop
// colour. X (the right fire) must not fire; Space and Z (the left fire)
// each fire once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "x_session.h"

namespace {

constexpr int SHOW_TIMEOUT_MS = 3000;
constexpr int POLL_MS = 50;
// The middle of the picture, all backdrop, on a 1:1 window.
constexpr int BORDER_X = 160, BORDER_Y = 120;

enum Backdrop { BACKDROP_OTHER, BACKDROP_DARK_BLUE, BACKDROP_LIGHT_YELLOW, BACKDROP_LIGHT_RED };

Backdrop backdrop_of(const FrameRgb &picture) {
    if (picture.width <= BORDER_X || picture.height <= BORDER_Y) {
        return BACKDROP_OTHER;
    }
    const uint8_t *p = &picture.rgb[(static_cast<size_t>(BORDER_Y) * picture.width + BORDER_X) * 3];
    const int r = p[0], g = p[1], b = p[2];
    if (b > 160 && r < 130 && g < 130) {
        return BACKDROP_DARK_BLUE;
    }
    if (r > 160 && g > 160 && b < 150) {
        return BACKDROP_LIGHT_YELLOW;
    }
    if (r > 200 && g < 150 && b < 150) {
        return BACKDROP_LIGHT_RED;
    }
    return BACKDROP_OTHER;
}

// Captures until the backdrop is `expected` or the time is up.
bool wait_for_backdrop(const std::string &window, Backdrop expected) {
    FrameRgb picture;
    for (int waited = 0; waited < SHOW_TIMEOUT_MS; waited += POLL_MS) {
        if (x_capture(window, &picture) && backdrop_of(picture) == expected) {
            return true;
        }
        x_sleep_ms(POLL_MS);
    }
    if (picture.width > BORDER_X && picture.height > BORDER_Y) {
        const uint8_t *p = &picture.rgb[(static_cast<size_t>(BORDER_Y) * picture.width + BORDER_X) * 3];
        ADD_FAILURE() << "backdrop seen last: " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    }
    return false;
}

TEST(LeftFirePlay, SpaceAndZFireXDoesNot) {
    ASSERT_EQ(x_start_server(), "");
    const std::string folder = x_copy_program_dir(CV_PROGRAM_DIR);
    ASSERT_NE(folder, "") << "no program directory " CV_PROGRAM_DIR;
    ASSERT_EQ(std::system(("cp '" CV_ROM_DIR "/fire_left_shots.rom' '" + folder + "/default.rom' && cp '" CV_ROM_DIR
                           "/boot.rom' '" + folder + "/coleco.rom'").c_str()),
              0);
    pid_t program = x_start_program(folder);
    const std::string window = x_program_window();
    if (window.empty()) {
        x_end_session(program, folder);
        FAIL() << "the program's window did not appear";
    }
    ASSERT_TRUE(x_wait_for_menu_cursor(window, 105, 20000)) << "the main menu did not open";
    x_tap("a");   // from the main menu to the game
    EXPECT_TRUE(wait_for_backdrop(window, BACKDROP_DARK_BLUE)) << "the game's start: no shot";
    // X first: were it a left fire, Space's shot would be the second.
    x_tap("x");
    x_tap("space");
    EXPECT_TRUE(wait_for_backdrop(window, BACKDROP_LIGHT_YELLOW)) << "Space fired, and X did not";
    x_tap("z");
    EXPECT_TRUE(wait_for_backdrop(window, BACKDROP_LIGHT_RED)) << "Z fired the second shot";
    EXPECT_EQ(x_escape_exit(program), 0);
    x_end_session(-1, folder);
}

}  // namespace
