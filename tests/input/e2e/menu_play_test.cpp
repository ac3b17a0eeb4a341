// The main menu end to end: the real program in a real X window with the
// demo cartridge. It opens in its main menu; A goes to the game, and the
// window shows the demo as the console draws it (rendered here, in this
// process, from the same cartridge); Tab (SELECT) opens the menu again,
// X on "Save Slot" writes slot 0, X on "Load Slot" loads it and goes back
// to the game; Q (the left shoulder) opens the settings, where the clock
// stepped up and saved lands in the game's settings file; "Exit" confirmed
// with X ends the program with status 0.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/machine.h"
#include "core/vdp_render.h"
#include "x_session.h"

namespace {

constexpr int MENU_TIMEOUT_MS = 20000;
constexpr int GAME_TIMEOUT_MS = 15000;
constexpr int FRAME_LEFT_ON_SCREEN = 24;   // the 272x208 frame 1:1 in the centre
constexpr int FRAME_TOP_ON_SCREEN = 16;
// The lines of the main menu's items.
constexpr int SCREENSHOT_Y = 5;
constexpr int VOLUME_Y = 15;
constexpr int LOAD_SLOT_Y = 35;
constexpr int SAVE_SLOT_Y = 45;
constexpr int DELETE_SLOT_Y = 55;
constexpr int HELP_Y = 75;
constexpr int LOAD_STATE_Y = 95;
constexpr int LOAD_ROM_Y = 105;
constexpr int EXIT_Y = 225;
// The settings menu's lines.
constexpr int CLOCK_Y = 75;
constexpr int LOAD_SETTINGS_Y = 95;
constexpr int SAVE_SETTINGS_Y = 105;

bool read_file(const std::string &path, std::vector<uint8_t> *bytes) {
    FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
    std::fclose(file);
    return true;
}

// The demo's picture after some seconds, as our console draws it.
bool demo_frame(FrameRgb *picture) {
    std::vector<uint8_t> bios, cart;
    if (!read_file(CV_ROM_DIR "/boot.rom", &bios) || !read_file(CV_ROM_DIR "/default.rom", &cart)) return false;
    static Machine machine;
    const MachineDesc desc = {bios.data(), 1, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(&machine, &desc);
    machine_insert_cart(&machine, cart.data(), cart.size());
    machine_reset(&machine);
    for (int i = 0; i < 600; i++) machine_run_frame(&machine);
    *picture = frame_rgb_from_indexed(machine.vdp.frame, FRAME_WIDTH, FRAME_HEIGHT, vdp_palette);
    return true;
}

// Share of the frame's pixels the window shows in the same colour (within
// what 16-bit pixels lose); the demo's moving parts are small.
double frame_match(const FrameRgb &window, const FrameRgb &frame) {
    if (window.width < 320 || window.height < 240) return 0;
    int same = 0;
    for (int y = 0; y < frame.height; y++) {
        for (int x = 0; x < frame.width; x++) {
            const uint8_t *f = &frame.rgb[static_cast<size_t>((y * frame.width + x) * 3)];
            const uint8_t *w = &window.rgb[static_cast<size_t>(
                ((FRAME_TOP_ON_SCREEN + y) * window.width + FRAME_LEFT_ON_SCREEN + x) * 3)];
            same += std::abs(f[0] - w[0]) <= 8 && std::abs(f[1] - w[1]) <= 4 && std::abs(f[2] - w[2]) <= 8;
        }
    }
    return static_cast<double>(same) / (frame.width * frame.height);
}

bool wait_for_game(const std::string &window, const FrameRgb &frame, double *match) {
    FrameRgb picture;
    for (int waited = 0; waited < GAME_TIMEOUT_MS; waited += 100) {
        if (x_capture(window, &picture)) {
            *match = frame_match(picture, frame);
            if (*match > 0.95) return true;
        }
        x_sleep_ms(100);
    }
    return false;
}

bool wait_for_file(const std::string &path, int timeout_ms) {
    struct stat status;
    for (int waited = 0; waited < timeout_ms; waited += 50) {
        if (stat(path.c_str(), &status) == 0 && status.st_size > 0) return true;
        x_sleep_ms(50);
    }
    return false;
}

// Waits until the file holds `line`.
bool wait_for_line(const std::string &path, const std::string &line, int timeout_ms) {
    for (int waited = 0; waited < timeout_ms; waited += 50) {
        std::vector<uint8_t> bytes;
        if (read_file(path, &bytes) && std::string(bytes.begin(), bytes.end()).find(line) != std::string::npos) {
            return true;
        }
        x_sleep_ms(50);
    }
    return false;
}

// The cursor moved line by line, each step seen on the window before the
// next key.
bool move_cursor(const std::string &window, const std::string &key, std::initializer_list<int> lines) {
    for (int y : lines) {
        x_tap(key);
        if (!x_wait_for_menu_cursor(window, y, MENU_TIMEOUT_MS)) {
            ADD_FAILURE() << key << " did not bring the cursor to the line at y " << y;
            return false;
        }
    }
    return true;
}

TEST(MenuPlay, StartPlaySaveLoadAndExit) {
    FrameRgb demo;
    ASSERT_TRUE(demo_frame(&demo)) << "boot ROM or demo missing in " CV_ROM_DIR;
    ASSERT_EQ(x_start_server(), "");
    const std::string folder = x_copy_program_dir(CV_PROGRAM_DIR);
    ASSERT_NE(folder, "") << "no program directory " CV_PROGRAM_DIR;
    const XSessionEnd end{folder};
    // Our boot ROM, even where a user has put the console's BIOS: the demo
    // frame above is drawn with it.
    ASSERT_EQ(std::system(("cp '" CV_ROM_DIR "/boot.rom' '" + folder + "/coleco.rom'").c_str()), 0);
    const pid_t program = x_start_program(folder);
    const std::string window = x_program_window();
    ASSERT_NE(window, "") << "the program's window did not appear";

    ASSERT_TRUE(x_wait_for_menu_cursor(window, LOAD_ROM_Y, MENU_TIMEOUT_MS)) << "no main menu at start";
    x_tap("a");
    double match = 0;
    EXPECT_TRUE(wait_for_game(window, demo, &match)) << "the window shows " << match * 100 << "% of the demo";

    x_tap("Tab");
    ASSERT_TRUE(x_wait_for_menu_cursor(window, LOAD_ROM_Y, MENU_TIMEOUT_MS)) << "Tab did not open the menu";
    x_tap("q");
    ASSERT_TRUE(x_wait_for_menu_cursor(window, LOAD_SETTINGS_Y, MENU_TIMEOUT_MS)) << "Q did not open the settings";
    ASSERT_TRUE(move_cursor(window, "Up", {CLOCK_Y}));
    x_tap("Right");   // 300 MHz to 310
    ASSERT_TRUE(move_cursor(window, "Down", {LOAD_SETTINGS_Y, SAVE_SETTINGS_Y}));
    x_tap("x");
    EXPECT_TRUE(wait_for_line(folder + "/set/default.set", "psp_cpu_clock=310", 5000))
        << "the changed clock was not saved";
    x_sleep_ms(1200);   // "File saved !" stays a second
    x_tap("Tab");       // applied, back in the main menu where it was
    ASSERT_TRUE(x_wait_for_menu_cursor(window, LOAD_ROM_Y, MENU_TIMEOUT_MS)) << "Tab did not go back to the menu";
    ASSERT_TRUE(move_cursor(window, "Up", {LOAD_STATE_Y, HELP_Y, DELETE_SLOT_Y, SAVE_SLOT_Y}));
    x_tap("x");
    EXPECT_TRUE(wait_for_file(folder + "/save/sav_default_0.stz", 5000)) << "slot 0 was not saved";
    EXPECT_TRUE(wait_for_file(folder + "/save/sav_default_0.png", 5000)) << "no thumbnail for slot 0";
    x_sleep_ms(1200);   // "File saved !" stays a second

    ASSERT_TRUE(move_cursor(window, "Up", {LOAD_SLOT_Y}));
    x_tap("x");
    EXPECT_TRUE(wait_for_game(window, demo, &match)) << "after the load the window shows " << match * 100
                                                     << "% of the demo";

    x_tap("Tab");
    ASSERT_TRUE(x_wait_for_menu_cursor(window, LOAD_SLOT_Y, MENU_TIMEOUT_MS)) << "the menu reopens where it was";
    ASSERT_TRUE(move_cursor(window, "Up", {VOLUME_Y, SCREENSHOT_Y, EXIT_Y}));
    EXPECT_EQ(x_confirm_exit(program), 0) << "the program did not leave with status 0";
}

}  // namespace

namespace {

// Quick taps are never lost: 20 presses of Down 60 ms apart (each held
// 30 ms) move the main menu's cursor 20 items, from "Load Rom" (item 7 of
// 17) round to "Cheats" (item 10). A press and its release are sent as
// they come; only the verdict waits, for the cursor to get there.
TEST(MenuPlay, TwentyQuickPressesMoveTheCursorTwentyItems) {
    constexpr int CHEATS_Y = 145;
    ASSERT_EQ(x_start_server(), "");
    const std::string folder = x_copy_program_dir(CV_PROGRAM_DIR);
    ASSERT_NE(folder, "") << "no program directory " CV_PROGRAM_DIR;
    const XSessionEnd end{folder};
    const pid_t program = x_start_program(folder);
    const std::string window = x_program_window();
    ASSERT_NE(window, "") << "the program's window did not appear";
    ASSERT_TRUE(x_wait_for_menu_cursor(window, LOAD_ROM_Y, MENU_TIMEOUT_MS)) << "no main menu at start";
    // One xdotool run types them all, so the 60 ms are xdotool's own.
    std::string taps = "xdotool";
    for (int i = 0; i < 20; i++) {
        taps += " keydown Down sleep 0.03 keyup Down sleep 0.03";
    }
    ASSERT_EQ(std::system(taps.c_str()), 0);
    EXPECT_TRUE(x_wait_for_menu_cursor(window, CHEATS_Y, MENU_TIMEOUT_MS))
        << "the cursor did not reach the 20th item after Load Rom";
    EXPECT_EQ(x_escape_exit(program), 0);
}

}  // namespace
