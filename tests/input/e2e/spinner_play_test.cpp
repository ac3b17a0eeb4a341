// The spinners end to end: the real program in Xvfb with the spinner
// cartridge (roms/test/spinner_count.asm) named on the command line and
// the roller controller plugged in with --controller1=roller; the mouse
// pointer moved over the window with xdotool turns port 1's spinner, and
// the cartridge's count of port 1's steps moves on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "x_session.h"

namespace {

// The 256x192 picture sits 1:1 at (32, 24) of the 320x240 window; the
// cartridge writes in 8x8 characters.
constexpr int PICTURE_X = 32, PICTURE_Y = 24;
constexpr int CELL = 8;
constexpr int START_TIMEOUT_MS = 20000;
constexpr int TURN_TIMEOUT_MS = 15000;

// Whether the pixel is the cartridge's white ink.
bool white_at(const FrameRgb &picture, int x, int y) {
    if (x >= picture.width || y >= picture.height) {
        return false;
    }
    const uint8_t *p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
    return p[0] > 180 && p[1] > 180 && p[2] > 180;
}

// The white pixels of `columns` characters from (column, row) on, as a
// string of 0 and 1, so two pictures of the same text compare equal.
std::string cells(const FrameRgb &picture, int column, int row, int columns) {
    std::string bits;
    for (int y = 0; y < CELL; y++) {
        for (int x = 0; x < columns * CELL; x++) {
            bits += white_at(picture, PICTURE_X + column * CELL + x, PICTURE_Y + row * CELL + y) ? '1' : '0';
        }
    }
    return bits;
}

// Row 4: "P1 +" at column 2, its count at 7, "-" at 11 and its count at 13.
std::string port1_counts(const FrameRgb &picture) {
    return cells(picture, 7, 4, 2) + cells(picture, 13, 4, 2);
}

bool shows_the_cartridge(const FrameRgb &picture) {
    return cells(picture, 2, 4, 2).find('1') != std::string::npos;   // "P1"
}

TEST(SpinnerPlay, MouseMotionMovesPort1sCount) {
    ASSERT_EQ(x_start_server("640x480x24"), "");
    const std::string folder = x_copy_program_dir(CV_PROGRAM_DIR);
    ASSERT_NE(folder, "") << "no program directory " CV_PROGRAM_DIR;
    XSessionEnd end{folder};
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "/games' && cp '" CV_ROM_DIR "/spinner_count.rom' '" + folder +
                           "/games/' && cp '" CV_ROM_DIR "/boot.rom' '" + folder + "/coleco.rom'")
                              .c_str()),
              0);
    const pid_t program = x_start_program_with(folder, folder + "/colecowiz",
                                               {"--controller1=roller", "games/spinner_count.rom"}, {"CV_SCALE=1"},
                                               folder + "/program.log");
    const std::string window = x_find_window("ColecoWiz");
    ASSERT_NE(window, "") << "the program's window did not appear";
    x_move_window(window, 0, 0);   // under the pointer x_start_mouse moves
    x_focus(window);

    FrameRgb picture;
    bool shown = false;
    for (int waited = 0; waited < START_TIMEOUT_MS && !shown; waited += 50) {
        shown = x_capture(window, &picture) && shows_the_cartridge(picture);
        if (!shown) x_sleep_ms(50);
    }
    ASSERT_TRUE(shown) << "the spinner cartridge did not come up";
    // Nothing turns yet: the counts stand still.
    x_sleep_ms(300);
    ASSERT_TRUE(x_capture(window, &picture));
    const std::string still = port1_counts(picture);
    x_sleep_ms(300);
    ASSERT_TRUE(x_capture(window, &picture));
    ASSERT_EQ(port1_counts(picture), still) << "the count moved with nothing turning";

    const pid_t mouse = x_start_mouse(100);
    bool moved = false;
    for (int waited = 0; waited < TURN_TIMEOUT_MS && !moved; waited += 50) {
        moved = x_capture(window, &picture) && port1_counts(picture) != still;
        if (!moved) x_sleep_ms(50);
    }
    x_stop_mouse(mouse);
    EXPECT_TRUE(moved) << "port 1's count did not move with the mouse";
    EXPECT_EQ(x_escape_exit(program), 0);
}

}  // namespace
