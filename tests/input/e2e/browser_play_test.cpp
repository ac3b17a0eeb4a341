// Loading a game through the file browser end to end: the real program in
// a real X window, a ".zip" holding one of our test cartridges in its roms
// folder. X on "Load Rom" opens the browser on the roms folder, Down goes
// to the archive, X chooses it, and the window shows that cartridge's
// picture (rendered here, in this process, from the same image) instead
// of the demo's.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <minizip/zip.h>

#include "core/machine.h"
#include "core/vdp_render.h"
#include "x_session.h"

namespace {

constexpr int MENU_TIMEOUT_MS = 20000;
constexpr int GAME_TIMEOUT_MS = 15000;
constexpr int FRAME_LEFT_ON_SCREEN = 24;   // the 272x208 frame 1:1 in the centre
constexpr int FRAME_TOP_ON_SCREEN = 16;
constexpr int LOAD_ROM_Y = 105;
constexpr int BROWSER_LINE_2_Y = 25;       // the entry after ".."
constexpr size_t ARCHIVED_SIZE = 8192;     // an archived cartridge is longer than 4 KB

bool read_file(const std::string &path, std::vector<uint8_t> *bytes) {
    FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
    std::fclose(file);
    return true;
}

// A cartridge's picture after ten seconds, as our console draws it.
FrameRgb cart_frame(const std::vector<uint8_t> &bios, const std::vector<uint8_t> &cart) {
    static Machine machine;
    const MachineDesc desc = {bios.data(), 1, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(&machine, &desc);
    machine_insert_cart(&machine, cart.data(), cart.size());
    machine_reset(&machine);
    for (int i = 0; i < 600; i++) machine_run_frame(&machine);
    return frame_rgb_from_indexed(machine.vdp.frame, FRAME_WIDTH, FRAME_HEIGHT, vdp_palette);
}

// Share of the frame's pixels the picture shows in the same colour (within
// what 16-bit pixels lose), the frame placed at (left, top).
double frame_match(const FrameRgb &picture, const FrameRgb &frame, int left, int top) {
    if (picture.width < left + frame.width || picture.height < top + frame.height) return 0;
    int same = 0;
    for (int y = 0; y < frame.height; y++) {
        for (int x = 0; x < frame.width; x++) {
            const uint8_t *f = &frame.rgb[static_cast<size_t>((y * frame.width + x) * 3)];
            const uint8_t *w = &picture.rgb[static_cast<size_t>(((top + y) * picture.width + left + x) * 3)];
            same += std::abs(f[0] - w[0]) <= 8 && std::abs(f[1] - w[1]) <= 4 && std::abs(f[2] - w[2]) <= 8;
        }
    }
    return static_cast<double>(same) / (frame.width * frame.height);
}

bool write_zip(const std::string &path, const std::string &member, const std::vector<uint8_t> &data) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) return false;
    const bool written = zipOpenNewFileInZip(zip, member.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                             Z_DEFAULT_COMPRESSION) == ZIP_OK &&
                         zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK &&
                         zipCloseFileInZip(zip) == ZIP_OK;
    return zipClose(zip, nullptr) == ZIP_OK && written;
}

TEST(BrowserPlay, ChoosesAGameInsideAZip) {
    std::vector<uint8_t> bios, demo, game;
    ASSERT_TRUE(read_file(CV_ROM_DIR "/boot.rom", &bios));
    ASSERT_TRUE(read_file(CV_ROM_DIR "/default.rom", &demo));
    ASSERT_TRUE(read_file(CV_ROM_DIR "/mode_graphics2.rom", &game));
    ASSERT_LE(game.size(), ARCHIVED_SIZE);
    game.resize(ARCHIVED_SIZE, 0);
    const FrameRgb game_picture = cart_frame(bios, game);
    const FrameRgb demo_picture = cart_frame(bios, demo);
    ASSERT_LT(frame_match(game_picture, demo_picture, 0, 0), 0.5) << "the two cartridges must look different";

    ASSERT_EQ(x_start_server(), "");
    const std::string folder = x_copy_program_dir(CV_PROGRAM_DIR);
    ASSERT_NE(folder, "") << "no program directory " CV_PROGRAM_DIR;
    const XSessionEnd end{folder};
    ASSERT_EQ(std::system(("cp '" CV_ROM_DIR "/boot.rom' '" + folder + "/coleco.rom'").c_str()), 0);
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "/roms'").c_str()), 0);
    ASSERT_TRUE(write_zip(folder + "/roms/Thirds.ZIP", "Games/thirds.col", game));
    const pid_t program = x_start_program(folder);
    const std::string window = x_program_window();
    ASSERT_NE(window, "") << "the program's window did not appear";

    ASSERT_TRUE(x_wait_for_menu_cursor(window, LOAD_ROM_Y, MENU_TIMEOUT_MS)) << "no main menu at start";
    x_tap("x");
    x_sleep_ms(500);
    x_tap("Down");
    ASSERT_TRUE(x_wait_for_menu_cursor(window, BROWSER_LINE_2_Y, MENU_TIMEOUT_MS)) << "the archive is not listed";
    x_tap("Return");   // the browser takes typed letters: Enter opens

    FrameRgb picture;
    double match = 0;
    for (int waited = 0; waited < GAME_TIMEOUT_MS && match <= 0.95; waited += 100) {
        if (x_capture(window, &picture)) {
            match = frame_match(picture, game_picture, FRAME_LEFT_ON_SCREEN, FRAME_TOP_ON_SCREEN);
        }
        x_sleep_ms(100);
    }
    EXPECT_GT(match, 0.95) << "the window shows " << match * 100 << "% of the archived game";

    // Back in the main menu, "Exit" (up from "Load Rom", round the top)
    // confirmed with X.
    x_tap("Tab");
    ASSERT_TRUE(x_wait_for_menu_cursor(window, LOAD_ROM_Y, MENU_TIMEOUT_MS)) << "Tab did not open the menu";
    for (int y : {95, 75, 55, 45, 35, 15, 5, 225}) {
        x_tap("Up");
        ASSERT_TRUE(x_wait_for_menu_cursor(window, y, MENU_TIMEOUT_MS)) << "Up did not bring the cursor to y " << y;
    }
    EXPECT_EQ(x_confirm_exit(program), 0) << "the program did not leave with status 0";
}

}  // namespace
