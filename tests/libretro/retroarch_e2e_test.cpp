// End to end in the real client: Debian's RetroArch under Xvfb loads the
// built core with a cartridge, runs a number of frames and writes a
// screenshot as it exits; the screenshot must be the headless tool's
// picture of that frame. RetroArch runs with a private configuration in a
// folder of its own (home, config folder, an empty system folder, the
// null audio driver), so nothing of the user's is read or written. With
// run-ahead the picture shown is that many frames ahead, and it must still
// be the very frame the console makes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tools/frame_png.h"
#include "x_session.h"

// The sanitizer build's core needs its runtime in RetroArch (the leak
// check stays off: RetroArch's own allocations are not ours to judge).
#ifdef CV_ASAN_RUNTIME
#define RETROARCH_PRELOAD "LD_PRELOAD=" CV_ASAN_RUNTIME
#else
#define RETROARCH_PRELOAD "LD_PRELOAD="
#endif

static std::string rom(const char *name) {
    return std::string(CV_ROM_DIR) + "/" + name;
}

static bool same_in_rgb565(const FrameRgb &a, const FrameRgb &b) {
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) return false;
    for (size_t i = 0; i < a.rgb.size(); ++i) {
        const int bits = i % 3 == 1 ? 2 : 3;   // what RGB565 keeps of each channel
        if ((a.rgb[i] >> bits) != (b.rgb[i] >> bits)) return false;
    }
    return true;
}

struct RetroArchCase {
    const char *what;
    const char *cartridge;
    const char *settings;   // lines added to the configuration
    int frames;             // --max-frames
    int shown;              // the console's frame the screenshot shows
};

class RetroArchE2E : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(x_start_server(), ""); }
    static void TearDownTestSuite() { x_stop_server(); }
};

// The private folder: cores/ with the core and its .info (where RetroArch
// learns that the states are deterministic, which run-ahead needs), an
// empty system/ and the configuration.
static std::string retroarch_folder(const char *settings) {
    char pattern[] = "/tmp/colecowiz_retroarch_XXXXXX";
    if (!mkdtemp(pattern)) return "";
    const std::string folder = pattern;
    const std::string setup = "mkdir -p '" + folder + "'/cores '" + folder + "'/system '" + folder + "'/home '" +
                              folder + "'/config && cp '" + CV_LIBRETRO_CORE + "' '" + CV_LIBRETRO_INFO + "' '" +
                              folder + "/cores/'";
    if (std::system(setup.c_str()) != 0) return "";
    std::ofstream config(folder + "/retroarch.cfg");
    config << "audio_driver = \"null\"\n"
              "video_driver = \"sdl2\"\n"
              "video_gpu_screenshot = \"false\"\n"
              "input_driver = \"sdl2\"\n"
              "input_joypad_driver = \"null\"\n"
              "menu_driver = \"rgui\"\n"
              "pause_nonactive = \"false\"\n"
              "config_save_on_exit = \"false\"\n"
              "libretro_directory = \"" << folder << "/cores\"\n"
              "libretro_info_path = \"" << folder << "/cores\"\n"
              "system_directory = \"" << folder << "/system\"\n"
              "savefile_directory = \"" << folder << "\"\n"
              "savestate_directory = \"" << folder << "\"\n"
              "screenshot_directory = \"" << folder << "\"\n"
              "core_options_path = \"" << folder << "/options.cfg\"\n"
           << settings;
    return config ? folder : "";
}

TEST_F(RetroArchE2E, TheScreenshotIsTheConsolesFrame) {
    const RetroArchCase cases[] = {
        {"the demo", "default.rom", "", 120, 120},
        {"a banked homebrew cartridge", "banked_cart.rom", "", 90, 90},
        {"run-ahead of 1 frame", "default.rom", "run_ahead_enabled = \"true\"\nrun_ahead_frames = \"1\"\n", 120, 121},
        {"run-ahead of 2 frames with the second instance", "default.rom",
         "run_ahead_enabled = \"true\"\nrun_ahead_frames = \"2\"\nrun_ahead_secondary_instance = \"true\"\n", 120, 122},
        {"rewind on", "sprites_magnified.rom", "rewind_enable = \"true\"\n", 100, 100},
    };
    for (const RetroArchCase &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = retroarch_folder(c.settings);
        ASSERT_NE(folder, "");
        struct FolderEnd {   // the folder goes at the end of the case; the X server stays for the next
            std::string folder;
            ~FolderEnd() { x_remove_folder(folder); }
        } cleanup{folder};
        const std::string shot = folder + "/shot.png";
        const pid_t retroarch = x_start_program_with(
            folder, "/usr/bin/dbus-run-session",
            {"--", "retroarch", "--config", folder + "/retroarch.cfg", "--verbose", "-L",
             folder + "/cores/colecowiz_libretro.so", rom(c.cartridge), "--max-frames=" + std::to_string(c.frames),
             "--max-frames-ss", "--max-frames-ss-path=" + shot},
            {"HOME=" + folder + "/home", "XDG_CONFIG_HOME=" + folder + "/config", RETROARCH_PRELOAD},
            folder + "/retroarch.log");
        const int status = x_wait_exit(retroarch, 60000);
        std::ifstream log_file(folder + "/retroarch.log");
        const std::string log((std::istreambuf_iterator<char>(log_file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(status, 0) << log;
        EXPECT_NE(log.find("using the built-in boot ROM"), std::string::npos) << log;
        EXPECT_EQ(log.find("Run-Ahead unavailable"), std::string::npos);
        FrameRgb screenshot, expected;
        ASSERT_TRUE(frame_png_read(shot.c_str(), &screenshot)) << log;
        const std::string reference = folder + "/headless.png";
        const std::string command = std::string(CV_HEADLESS) + " " + rom("boot.rom") + " " + rom(c.cartridge) + " " +
                                    std::to_string(c.shown) + " " + reference;
        ASSERT_EQ(std::system(command.c_str()), 0);
        ASSERT_TRUE(frame_png_read(reference.c_str(), &expected));
        EXPECT_TRUE(same_in_rgb565(screenshot, expected)) << "see " << shot;
    }
}
