// The libretro core through a small frontend of our own: content, BIOS,
// the picture against the headless tool's, save states (repeatable,
// refused when damaged), cheats, memory, input and the frame's timing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "retro_host.h"
#include "tools/frame_png.h"

static std::string rom(const char *name) {
    return std::string(CV_ROM_DIR) + "/" + name;
}

// A host with the core loaded and `cartridge` (a name in the roms folder)
// started; options set before the load.
static void start(RetroHost *host, const char *cartridge, const std::map<std::string, std::string> &options = {}) {
    ASSERT_EQ(retro_host_open(host, CV_LIBRETRO_CORE), "");
    for (const auto &option : options) host->options[option.first] = option.second;
    ASSERT_TRUE(retro_host_load(host, retro_read_file(rom(cartridge)), cartridge));
}

static void run(RetroHost *host, int frames) {
    for (int i = 0; i < frames; ++i) retro_host_run(host);
}

// The headless tool's picture of the cartridge after `frames` frames in
// RGB565, the border cropped to `width` x `height` around the middle.
static std::vector<uint16_t> headless_picture(const char *cartridge, int frames, unsigned width, unsigned height) {
    // Tests run side by side: each picture gets a file of its own.
    static int made = 0;
    const std::string png = testing::TempDir() + "libretro_headless_" + std::to_string(getpid()) + "_" +
                            std::to_string(made++) + ".png";
#ifdef CV_TARGET_RUN
    const std::string tool = "'" CV_TARGET_RUN "' '" CV_HEADLESS "'";
#else
    const std::string tool = "'" CV_HEADLESS "'";
#endif
    const std::string command = tool + " " + rom("boot.rom") + " " + rom(cartridge) + " " + std::to_string(frames) +
                                " " + png;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    FrameRgb picture;
    EXPECT_TRUE(frame_png_read(png.c_str(), &picture));
    std::remove(png.c_str());
    std::vector<uint16_t> pixels;
    const int left = (picture.width - int(width)) / 2, top = (picture.height - int(height)) / 2;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const uint8_t *p = &picture.rgb[3 * (size_t(top + y) * picture.width + left + x)];
            pixels.push_back(uint16_t((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3)));
        }
    }
    return pixels;
}

struct PictureCase {
    const char *cartridge;
    const char *border;
    unsigned width, height;
};

// Our demo, a plain homebrew cartridge, a banked (MegaCart) one and one
// that uses the Super Game Module, with and without the border.
TEST(LibretroPicture, After120FramesEqualsTheHeadlessTools) {
    const PictureCase cases[] = {
        {"default.rom", "enabled", 272, 208},
        {"default.rom", "disabled", 256, 192},
        {"mode_graphics2.rom", "enabled", 272, 208},
        {"sprites_magnified.rom", "disabled", 256, 192},
        {"banked_cart.rom", "enabled", 272, 208},
        {"mode_text.rom", "enabled", 272, 208},
    };
    for (const PictureCase &c : cases) {
        SCOPED_TRACE(std::string(c.cartridge) + " border " + c.border);
        RetroHost host;
        start(&host, c.cartridge, {{"colecowiz_border", c.border}, {"colecowiz_sgm", "disabled"}});
        EXPECT_EQ(host.format, RETRO_PIXEL_FORMAT_RGB565);
        run(&host, 120);
        ASSERT_EQ(host.frame.width, c.width);
        ASSERT_EQ(host.frame.height, c.height);
        EXPECT_TRUE(host.frame.pixels == headless_picture(c.cartridge, 120, c.width, c.height));
        EXPECT_TRUE(retro_host_logged(host, "built-in boot ROM"));
    }
}

// Buttons over the frames, so that the game's course depends on input:
// a pattern of the d-pad, fire buttons and keypad keys on both pads.
static void press_pattern(RetroHost *host, int frame) {
    host->buttons[0] = uint16_t(((frame / 7) % 3 == 0 ? 1u << RETRO_DEVICE_ID_JOYPAD_B : 0) |
                                ((frame / 5) % 2 ? 1u << RETRO_DEVICE_ID_JOYPAD_RIGHT : 0) |
                                ((frame / 11) % 4 == 1 ? 1u << RETRO_DEVICE_ID_JOYPAD_Y : 0));
    host->buttons[1] = uint16_t((frame / 3) % 2 ? 1u << RETRO_DEVICE_ID_JOYPAD_A : 0);
}

static std::vector<RetroFrame> run_pattern(RetroHost *host, int first, int frames) {
    std::vector<RetroFrame> out;
    for (int i = 0; i < frames; ++i) {
        press_pattern(host, first + i);
        retro_host_run(host);
        out.push_back(host->frame);
    }
    return out;
}

static const char *const STATE_CARTRIDGES[] = {"default.rom", "banked_cart.rom", "sgm_ram_ay.rom", "ram_lives.rom",
                                               "sgm_ay_envelope.rom"};

// Saved after 60 frames, or before the first (when no frame end is due
// yet), and restored after 60 frames more.
TEST(LibretroState, SixtyFramesAfterARestoreRepeatPicturesAndSamples) {
    for (const char *cartridge : STATE_CARTRIDGES) {
      for (int saved_at : {60, 0}) {
        SCOPED_TRACE(std::string(cartridge) + " saved at frame " + std::to_string(saved_at));
        RetroHost host;
        start(&host, cartridge);
        run_pattern(&host, 0, saved_at);
        const std::vector<uint8_t> state = retro_host_save(&host);
        ASSERT_EQ(state.size(), host.serialize_size());
        const std::vector<RetroFrame> first = run_pattern(&host, saved_at, 60);
        run_pattern(&host, saved_at + 60, 60 - saved_at);
        ASSERT_TRUE(retro_host_restore(&host, state));
        const std::vector<RetroFrame> again = run_pattern(&host, saved_at, 60);
        size_t samples = 0;
        for (int i = 0; i < 60; ++i) {
            EXPECT_TRUE(first[i] == again[i]) << "frame " << i;
            samples += first[i].samples.size() / 2;
        }
        // One second of 48 kHz (the first frame after power-on is shorter:
        // the sound starts a part of a frame in).
        if (saved_at > 0) {
            EXPECT_NEAR(double(samples), 48000.0 * 60 / (3579545.0 / 59736), 2.0);
        }
        if (std::string(cartridge) == "default.rom") {   // the demo's tune is heard
            bool heard = false;
            for (const RetroFrame &frame : first) {
                for (int16_t sample : frame.samples) heard |= sample != 0;
            }
            EXPECT_TRUE(heard);
        }
        EXPECT_EQ(retro_host_save(&host).size(), state.size());   // the size is fixed for the game
      }
    }
}

// Run-ahead's second instance: every frame the state of the first is put
// into the second, and both run that frame alike and end in the same state.
TEST(LibretroState, ASecondInstanceFollowsTheFirstFrameByFrame) {
    for (const char *cartridge : STATE_CARTRIDGES) {
        SCOPED_TRACE(cartridge);
        RetroHost first, second;
        start(&first, cartridge);
        start(&second, cartridge);
        for (int frame = 0; frame < 150; ++frame) {
            ASSERT_TRUE(retro_host_restore(&second, retro_host_save(&first)));
            press_pattern(&first, frame);
            press_pattern(&second, frame);
            retro_host_run(&first);
            retro_host_run(&second);
            ASSERT_TRUE(first.frame == second.frame) << "frame " << frame;
            ASSERT_TRUE(retro_host_save(&first) == retro_host_save(&second)) << "frame " << frame;
        }
    }
}

struct DamageCase {
    const char *what;
    void (*damage)(std::vector<uint8_t> *state);
};

TEST(LibretroState, ADamagedOrForeignStateIsRefusedAndChangesNothing) {
    const DamageCase cases[] = {
        {"a byte of RAM flipped", [](std::vector<uint8_t> *s) { (*s)[176 + 0x7020] ^= 0x01; }},
        {"a byte of the CPU record flipped", [](std::vector<uint8_t> *s) { (*s)[3] ^= 0x80; }},
        {"the last byte flipped", [](std::vector<uint8_t> *s) { s->back() ^= 0xFF; }},
        {"cut short", [](std::vector<uint8_t> *s) { s->resize(s->size() - 1); }},
        {"one byte longer", [](std::vector<uint8_t> *s) { s->push_back(0); }},
        {"the program's record alone", [](std::vector<uint8_t> *s) { s->resize(82096); }},
        {"all zero", [](std::vector<uint8_t> *s) { std::fill(s->begin(), s->end(), 0); }},
        {"empty", [](std::vector<uint8_t> *s) { s->clear(); }},
    };
    RetroHost host;
    start(&host, "ram_lives.rom");
    run_pattern(&host, 0, 40);
    const std::vector<uint8_t> state = retro_host_save(&host);
    const std::vector<RetroFrame> expected = run_pattern(&host, 40, 2);
    for (const DamageCase &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(retro_host_restore(&host, state));
        std::vector<uint8_t> damaged = state;
        c.damage(&damaged);
        EXPECT_FALSE(retro_host_restore(&host, damaged));
        EXPECT_TRUE(run_pattern(&host, 40, 2) == expected);
    }
}

struct RefusedCase {
    const char *what;
    std::vector<uint8_t> bytes;
};

static std::vector<uint8_t> cart_bytes(size_t size, size_t header_at) {
    std::vector<uint8_t> bytes(size, 0xFF);
    if (header_at + 1 < size) {
        bytes[header_at] = 0x55;
        bytes[header_at + 1] = 0xAA;
    }
    return bytes;
}

TEST(LibretroContent, ACartridgeTheProgramRefusesIsRefusedWithALogLine) {
    const RefusedCase cases[] = {
        {"no header", cart_bytes(8192, size_t(-2))},
        {"shorter than 4096 bytes", cart_bytes(4095, 0)},
        {"96 KB, no banked size", cart_bytes(96 * 1024, 80 * 1024)},
        {"banked, no header in the last 16 KB", cart_bytes(128 * 1024, 0)},
        {"2 MB", cart_bytes(2u << 20, (2u << 20) - 16384)},
        {"empty", {}},
    };
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.what);
        RetroHost host;
        ASSERT_EQ(retro_host_open(&host, CV_LIBRETRO_CORE), "");
        std::vector<uint8_t> bytes = c.bytes;
        if (bytes.empty()) bytes.reserve(1);   // a valid pointer to no bytes
        EXPECT_FALSE(retro_host_load(&host, bytes));
        EXPECT_TRUE(retro_host_logged(host, "can't load")) << (host.log.empty() ? "" : host.log.back());
        // The core runs nothing and still takes a good cartridge after it.
        retro_host_run(&host);
        EXPECT_TRUE(retro_host_load(&host, retro_read_file(rom("default.rom"))));
    }
}

TEST(LibretroContent, EverySizeTheProgramTakesLoads) {
    const RefusedCase cases[] = {
        {"4 KB", cart_bytes(4096, 0)},
        {"48 KB (its first 32 KB)", cart_bytes(48 * 1024, 0)},
        {"64 KB banked", cart_bytes(64 * 1024, 48 * 1024)},
        {"1 MB banked", cart_bytes(1u << 20, (1u << 20) - 16384)},
    };
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.what);
        RetroHost host;
        ASSERT_EQ(retro_host_open(&host, CV_LIBRETRO_CORE), "");
        EXPECT_TRUE(retro_host_load(&host, c.bytes));
        retro_host_run(&host);
    }
}

// The system folder's coleco.rom when it is 8192 bytes; anything else
// leaves our boot ROM in place, and the log says which.
TEST(LibretroContent, TheBiosComesFromTheSystemFolderWhenItIs8192Bytes) {
    const struct {
        size_t size;
        bool used;
    } cases[] = {{8192, true}, {8191, false}, {8193, false}, {0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        char folder[] = "/tmp/colecowiz_system_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        std::vector<uint8_t> bios = retro_read_file(rom("boot.rom"));
        bios.resize(c.size, 0xFF);
        if (c.size) std::ofstream(std::string(folder) + "/coleco.rom", std::ios::binary)
                .write(reinterpret_cast<const char *>(bios.data()), std::streamsize(bios.size()));
        RetroHost host;
        host.system_dir = folder;
        start(&host, "default.rom");
        EXPECT_EQ(retro_host_logged(host, std::string("BIOS: ") + folder + "/coleco.rom"), c.used);
        EXPECT_EQ(retro_host_logged(host, "built-in boot ROM"), !c.used);
        run(&host, 120);
        EXPECT_TRUE(host.frame.pixels == headless_picture("default.rom", 120, 272, 208));
        std::remove((std::string(folder) + "/coleco.rom").c_str());
        rmdir(folder);
    }
}

// ram_lives keeps its lives at 0x7020 and its bombs at 0x7021, and what
// it read of the lives through the mirror at 0x6020, complemented, at 0x7030.
TEST(LibretroCheats, CodesHoldRamAtEveryMirrorAndReachNothingElse) {
    RetroHost host;
    start(&host, "ram_lives.rom");
    run(&host, 5);
    const uint8_t *ram = static_cast<const uint8_t *>(host.get_memory_data(RETRO_MEMORY_SYSTEM_RAM));
    ASSERT_NE(ram, nullptr);
    EXPECT_EQ(ram[0x20], 3);
    host.cheat_set(0, true, "7020:09+7021:07");
    host.cheat_set(1, true, "8000:00");        // the cartridge: out of reach
    host.cheat_set(2, true, "7022:zz");        // not a code: refused
    host.cheat_set(3, true, " 6C21-02 ");      // the shared list's form, a mirror of 0x7021
    run(&host, 2);
    EXPECT_EQ(ram[0x20], 9);
    EXPECT_EQ(ram[0x21], 2);
    EXPECT_EQ(ram[0x30], uint8_t(~9));
    EXPECT_TRUE(retro_host_logged(host, "cheat 2 refused"));
    ASSERT_EQ(host.memory_map.size(), 1u);
    const retro_memory_descriptor &map = host.memory_map[0];
    const uint8_t *space = static_cast<const uint8_t *>(map.ptr) + map.offset - map.start;
    for (unsigned mirror = 0; mirror < 8; ++mirror) {
        EXPECT_EQ(space[0x6020 + mirror * 0x400], 9) << mirror;
    }
    EXPECT_EQ(space[0x8000], 0x55);   // the header stays (read through the pointer the map gives)
    host.cheat_set(0, false, "7020:09+7021:07");
    host.buttons[0] = 1u << RETRO_DEVICE_ID_JOYPAD_A;   // the right fire (keypad half): one life less
    run(&host, 2);
    EXPECT_EQ(ram[0x20], 8);
    host.cheat_reset();
    host.buttons[0] = 1u << RETRO_DEVICE_ID_JOYPAD_B;   // the left fire (joystick half): one bomb less
    run(&host, 2);
    EXPECT_EQ(ram[0x21], 1);
}

TEST(LibretroMemory, SystemRamIsTheConsoles1KBAndAWriteReachesEveryMirror) {
    RetroHost host;
    start(&host, "ram_lives.rom", {{"colecowiz_sgm", "disabled"}});
    run(&host, 3);
    EXPECT_EQ(host.get_memory_size(RETRO_MEMORY_SYSTEM_RAM), 1024u);
    EXPECT_EQ(host.get_memory_size(RETRO_MEMORY_SAVE_RAM), 0u);
    ASSERT_EQ(host.memory_map.size(), 1u);
    EXPECT_EQ(host.memory_map[0].start, 0x6000u);
    EXPECT_EQ(host.memory_map[0].len, 0x2000u);
    EXPECT_TRUE(host.memory_map[0].flags & RETRO_MEMDESC_SYSTEM_RAM);
    uint8_t *space = static_cast<uint8_t *>(host.memory_map[0].ptr) + host.memory_map[0].offset - 0x6000;
    space[0x7C20] = 0x42;   // the frontend writes one mirror of the lives
    run(&host, 2);
    EXPECT_EQ(space[0x6020], 0x42);
    EXPECT_EQ(space[0x7030], uint8_t(~0x42));   // the game read it through another mirror
}

TEST(LibretroMemory, WithTheModuleTheMapCoversItsRam) {
    RetroHost host;
    start(&host, "sgm_ram_ay.rom");
    run(&host, 30);
    ASSERT_EQ(host.memory_map.size(), 1u);
    EXPECT_EQ(host.memory_map[0].start, 0u);
    EXPECT_EQ(host.memory_map[0].len, 0x8000u);
}

// controller_read stores what it reads of both controllers at 0x7000-0x7003
// (keypad half, joystick half; 0x7F idle, active low).
TEST(LibretroInput, PadsAndKeyboardReachTheControllers) {
    struct Case {
        const char *what;
        uint16_t pad1, pad2;
        int16_t stick1;
        unsigned key;               // a keyboard key held, or 0
        uint8_t expected[4];
    } cases[] = {
        {"idle", 0, 0, 0, 0, {0x7F, 0x7F, 0x7F, 0x7F}},
        // The left fire shows in the joystick half, the right one in the keypad half.
        {"up, left fire", 1u << RETRO_DEVICE_ID_JOYPAD_UP | 1u << RETRO_DEVICE_ID_JOYPAD_B, 0, 0, 0, {0x7F, 0x3E, 0x7F, 0x7F}},
        {"pad 2 left, right fire", 0, 1u << RETRO_DEVICE_ID_JOYPAD_LEFT | 1u << RETRO_DEVICE_ID_JOYPAD_A, 0, 0,
         {0x7F, 0x7F, 0x3F, 0x77}},
        {"Y is key 1", 1u << RETRO_DEVICE_ID_JOYPAD_Y, 0, 0, 0, {0x7D, 0x7F, 0x7F, 0x7F}},
        {"START is #", 0, 1u << RETRO_DEVICE_ID_JOYPAD_START, 0, 0, {0x7F, 0x7F, 0x76, 0x7F}},
        {"SELECT is *", 1u << RETRO_DEVICE_ID_JOYPAD_SELECT, 0, 0, 0, {0x79, 0x7F, 0x7F, 0x7F}},
        {"right stick left is 9", 0, 0, -0x7FFF, 0, {0x7B, 0x7F, 0x7F, 0x7F}},
        {"right stick right is 0", 0, 0, 0x7FFF, 0, {0x7A, 0x7F, 0x7F, 0x7F}},
        {"keyboard 5", 0, 0, 0, RETROK_5, {0x73, 0x7F, 0x7F, 0x7F}},
        {"keyboard number pad *", 0, 0, 0, RETROK_KP_MULTIPLY, {0x79, 0x7F, 0x7F, 0x7F}},
    };
    RetroHost host;
    start(&host, "controller_read.rom");
    ASSERT_NE(host.keyboard, nullptr);
    EXPECT_EQ(host.descriptors.size(), 2u * 17);
    const uint8_t *ram = static_cast<const uint8_t *>(host.get_memory_data(RETRO_MEMORY_SYSTEM_RAM));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host.buttons[0] = c.pad1;
        host.buttons[1] = c.pad2;
        host.right_x[0] = c.stick1;
        if (c.key) host.keyboard(true, c.key, 0, 0);
        run(&host, 3);
        if (c.key) host.keyboard(false, c.key, 0, 0);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(ram[i], c.expected[i]) << "byte " << i;
    }
}

// spinner_count counts the spinners' steps per port and direction at
// 0x7000-0x7003 (port 1 +, port 1 -, port 2 +, port 2 -) and keeps what it
// reads of both controllers at 0x7008-0x700B.
TEST(LibretroInput, EachPortsDeviceTypeDrivesItsDevice) {
    struct Case {
        const char *what;
        unsigned device1, device2;
        int16_t left_x1, mouse_x, mouse_y, right_y2;
        uint16_t mouse_buttons;
        uint8_t plus1, minus1, plus2, minus2;
        uint8_t keypad2;                // what the game read of controller 2's keypad half
    } cases[] = {
        {"pads have no spinner", RETRO_DEVICE_JOYPAD, RETRO_DEVICE_JOYPAD, 0x7FFF, 40, 40, 0, 0, 0, 0, 0, 0, 0x7F},
        {"the wheel turns right at its cap", RETRO_DEVICE_SUBCLASS(RETRO_DEVICE_ANALOG, 0), RETRO_DEVICE_JOYPAD,
         0x7FFF, 0, 0, 0, 0, 4 * 3, 0, 0, 0, 0x7F},
        {"the roller's ball on both ports", RETRO_DEVICE_SUBCLASS(RETRO_DEVICE_MOUSE, 0), RETRO_DEVICE_JOYPAD, 0,
         8, -12, 0, 1u << RETRO_DEVICE_ID_MOUSE_BUTTON_4, 2 * 3, 0, 0, 3 * 3, 0x3F},
        {"Super Action's blue button on port 2", RETRO_DEVICE_JOYPAD, RETRO_DEVICE_SUBCLASS(RETRO_DEVICE_JOYPAD, 0),
         0, 0, 0, 0x7FFF, 0, 0, 0, 0, 0, 0x74},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RetroHost host;
        start(&host, "spinner_count.rom");
        ASSERT_EQ(host.device_names.size(), 2u);
        EXPECT_EQ(host.device_names[0].size(), 4u);
        host.set_port_device(0, c.device1);
        host.set_port_device(1, c.device2);
        run(&host, 5);
        const uint8_t *ram = static_cast<const uint8_t *>(host.get_memory_data(RETRO_MEMORY_SYSTEM_RAM));
        const uint8_t before[4] = {ram[0], ram[1], ram[2], ram[3]};
        host.left_x[0] = c.left_x1;
        host.mouse_x = c.mouse_x;
        host.mouse_y = c.mouse_y;
        host.right_y[1] = c.right_y2;
        host.mouse_buttons = c.mouse_buttons;
        run(&host, 3);
        host.left_x[0] = host.mouse_x = host.mouse_y = 0;   // the buttons stay held
        run(&host, 2);   // the last steps taken
        const uint8_t counted[4] = {uint8_t(ram[0] - before[0]), uint8_t(ram[1] - before[1]),
                                    uint8_t(ram[2] - before[2]), uint8_t(ram[3] - before[3])};
        EXPECT_EQ(counted[0], c.plus1);
        EXPECT_EQ(counted[1], c.minus1);
        EXPECT_EQ(counted[2], c.plus2);
        EXPECT_EQ(counted[3], c.minus2);
        EXPECT_EQ(ram[0x0A], c.keypad2);
    }
}

TEST(LibretroTiming, RegionGivesTheFrameRateAndThePicturesShape) {
    const struct {
        const char *region;
        const char *border;
        double fps;
        float aspect;
        unsigned width, height;
    } cases[] = {
        {"NTSC", "enabled", 3579545.0 / 59736, 272 * (8.0f / 7) / 208, 272, 208},
        {"NTSC", "disabled", 3579545.0 / 59736, 256 * (8.0f / 7) / 192, 256, 192},
        {"PAL", "enabled", 3579545.0 / 71364, 272 * (14.75f / 10.738635f) / 208, 272, 208},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.region) + " " + c.border);
        RetroHost host;
        start(&host, "default.rom", {{"colecowiz_region", c.region}, {"colecowiz_border", c.border}});
        retro_system_av_info info;
        host.get_system_av_info(&info);
        EXPECT_DOUBLE_EQ(info.timing.fps, c.fps);
        EXPECT_EQ(info.timing.sample_rate, 48000.0);
        EXPECT_NEAR(info.geometry.aspect_ratio, c.aspect, 1e-4);
        EXPECT_EQ(info.geometry.base_width, c.width);
        EXPECT_EQ(info.geometry.max_width, 272u);
        run(&host, 1);
        EXPECT_EQ(host.frame.width, c.width);
        EXPECT_EQ(host.frame.height, c.height);
        size_t samples = 0;
        for (int i = 0; i < 100; ++i) {
            retro_host_run(&host);
            samples += host.frame.samples.size() / 2;
        }
        EXPECT_NEAR(double(samples), 100 * 48000.0 / c.fps, 1.0);
    }
}
