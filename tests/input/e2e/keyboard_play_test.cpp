// Keyboard play end to end: the real program in a real X window, the
// controller cartridge as its start cartridge (reached with A from the
// main menu the program opens with), keys typed on the X server, and the
// cartridge's own display of what it reads from the controller ports read
// back off the window. Every key of the desktop layout that
// reaches the console is checked for the joystick direction, fire button
// or keypad key the console saw; then a digit is typed on the on-screen
// keypad, and Escape leaves the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_screen.h"
#include "x_session.h"

namespace {

constexpr int SHOW_TIMEOUT_MS = 3000;
// The on-screen keypad looks at the buttons every 150 ms: a key held for
// 300 ms is seen.
constexpr int KEYPAD_HOLD_MS = 300;
constexpr int TYPING_ATTEMPTS = 4;
constexpr int TYPED_KEY_WAIT_MS = 700;

constexpr ControllerBytes IDLE = {0x7F, 0x7F, 0x7F, 0x7F};

class KeyboardPlay : public ::testing::Test {
protected:
    static std::string folder;
    static std::string window;
    static pid_t program;
    static FrameRgb last;

    static void SetUpTestSuite() {
        ASSERT_TRUE(controller_screen_learn_digits()) << "controller cartridge or boot ROM missing in " CV_ROM_DIR;
        const std::string problem = x_start_server();
        ASSERT_EQ(problem, "");
        folder = x_copy_program_dir(CV_PROGRAM_DIR);
        ASSERT_NE(folder, "") << "no program directory " CV_PROGRAM_DIR;
        // Our boot ROM, even where a user has put the console's BIOS: the
        // digit shapes were learnt with it.
        ASSERT_EQ(std::system(("cp '" CV_ROM_DIR "/controller_read.rom' '" + folder + "/default.rom' && cp '" CV_ROM_DIR
                               "/boot.rom' '" + folder + "/coleco.rom'").c_str()),
                  0);
        program = x_start_program(folder);
        window = x_program_window();
        ASSERT_NE(window, "") << "the program's window did not appear";
        // The program starts in its main menu; A goes to the game.
        ASSERT_TRUE(x_wait_for_menu_cursor(window, 105, 20000)) << "the main menu did not open";
        x_tap("a");
    }

    static void TearDownTestSuite() { x_end_session(program, folder); }

    void SetUp() override {
        if (window.empty()) {
            GTEST_SKIP() << "no window";
        }
    }

    // Captures until the screen shows `expected` or the time is up; returns
    // what was read last.
    static ControllerBytes wait_for(const ControllerBytes &expected, bool keypad_open = false,
                                    int timeout_ms = SHOW_TIMEOUT_MS) {
        return controller_screen_wait(window, expected, keypad_open, timeout_ms, 50, &last);
    }

    static bool wait_for_keypad(bool shown, const FrameRgb &closed) {
        for (int waited = 0; waited < SHOW_TIMEOUT_MS; waited += 50) {
            if (x_capture(window, &last) && controller_screen_keypad_shown(last, closed) == shown) {
                return true;
            }
            x_sleep_ms(50);
        }
        return false;
    }

    static void tap(const std::string &key) {
        x_key_down(key);
        x_sleep_ms(KEYPAD_HOLD_MS);
        x_key_up(key);
        x_sleep_ms(KEYPAD_HOLD_MS);
    }
};

std::string KeyboardPlay::folder;
std::string KeyboardPlay::window;
pid_t KeyboardPlay::program = -1;
FrameRgb KeyboardPlay::last;

// Keys held together (in this order) and the bytes the cartridge reads.
// Keypad half: low nibble the key's code (15 none), bit 6 FIRE1 (0
// pressed); joystick half: bits 0-3 up, right, down, left, bit 6 FIRE2.
struct KeyRow {
    std::vector<std::string> keys;
    ControllerBytes shown;
    const char *console_sees;
};

const KeyRow KEY_ROWS[] = {
    {{"Up"}, {0x7F, 0x7E, 0x7F, 0x7F}, "joystick up"},
    {{"Right"}, {0x7F, 0x7D, 0x7F, 0x7F}, "joystick right"},
    {{"Down"}, {0x7F, 0x7B, 0x7F, 0x7F}, "joystick down"},
    {{"Left"}, {0x7F, 0x77, 0x7F, 0x7F}, "joystick left"},
    {{"Up", "Left"}, {0x7F, 0x76, 0x7F, 0x7F}, "two arrows: up and left"},
    {{"Down", "Right"}, {0x7F, 0x79, 0x7F, 0x7F}, "two arrows: down and right"},
    {{"x"}, {0x3F, 0x7F, 0x7F, 0x7F}, "X button: the right fire (FIRE1)"},
    {{"z"}, {0x7F, 0x3F, 0x7F, 0x7F}, "B button: the left fire (FIRE2)"},
    {{"space"}, {0x7F, 0x3F, 0x7F, 0x7F}, "JOY_FIRE: the left fire (FIRE2)"},
    {{"s"}, {0x76, 0x7F, 0x7F, 0x7F}, "Y button: keypad # (code 6)"},
    {{"a"}, {0x79, 0x7F, 0x7F, 0x7F}, "A button: keypad * (code 9)"},
    {{"q", "Down"}, {0x7D, 0x7F, 0x7F, 0x7F}, "left shoulder layer, d-pad down: keypad 1 (code 13)"},
    {{"w", "s"}, {0x72, 0x7F, 0x7F, 0x7F}, "right shoulder layer, Y: keypad 4 (code 2)"},
    {{"x", "Up", "z"}, {0x3F, 0x3E, 0x7F, 0x7F}, "both fire buttons and up"},
};

TEST_F(KeyboardPlay, KeysReachTheConsoleAsTheHandheldsButtons) {
    ASSERT_TRUE(controller_screen_shows(wait_for(IDLE), IDLE)) << "the cartridge's idle screen";
    for (const KeyRow &row : KEY_ROWS) {
        SCOPED_TRACE(row.console_sees);
        for (const std::string &key : row.keys) {
            x_key_down(key);
            x_sleep_ms(50);
        }
        EXPECT_TRUE(controller_screen_shows(wait_for(row.shown), row.shown));
        for (const std::string &key : row.keys) {
            x_key_up(key);
        }
        ASSERT_TRUE(controller_screen_shows(wait_for(IDLE), IDLE)) << "after letting go";
    }
}

// Return opens the on-screen keypad; Q flips it to the number page; X on
// the bottom-right cell (Down and Right held) types "0", which the console
// reads as keypad code 10 for about 300 ms; Return closes the keypad.
TEST_F(KeyboardPlay, OnScreenKeypadTypesADigit) {
    ASSERT_TRUE(controller_screen_shows(wait_for(IDLE), IDLE));
    const FrameRgb closed = last;
    tap("Return");
    ASSERT_TRUE(wait_for_keypad(true, closed)) << "the keypad did not open";
    tap("q");
    x_key_down("Down");
    x_key_down("Right");
    x_sleep_ms(KEYPAD_HOLD_MS);
    // The typed key is down for only 300 ms; on a busy machine a picture may
    // miss it, so X is typed again (each press types once) a few times.
    const ControllerBytes typed = {0x7A, -1, 0x7F, -1};   // the keypad covers the joystick bytes
    ControllerBytes seen = {-1, -1, -1, -1};
    for (int attempt = 0; attempt < TYPING_ATTEMPTS && !(seen == typed); attempt++) {
        x_key_down("x");
        seen = wait_for(typed, true, TYPED_KEY_WAIT_MS);
        x_key_up("x");
        x_sleep_ms(KEYPAD_HOLD_MS);
    }
    EXPECT_TRUE(controller_screen_shows(seen, typed));
    x_key_up("Right");
    x_key_up("Down");
    const ControllerBytes released = {0x7F, -1, 0x7F, -1};
    EXPECT_TRUE(controller_screen_shows(wait_for(released, true), released));
    x_sleep_ms(KEYPAD_HOLD_MS);
    tap("Return");
    EXPECT_TRUE(wait_for_keypad(false, closed)) << "the keypad did not close";
    EXPECT_TRUE(controller_screen_shows(wait_for(IDLE), IDLE));
}

// Last, as it ends the program: Escape ends the loop like the window's
// close button, and the program leaves through its exit steps with status 0.
TEST_F(KeyboardPlay, EscapeLeavesTheProgram) {
    EXPECT_EQ(x_escape_exit(program), 0);
    program = -1;
}

}  // namespace
