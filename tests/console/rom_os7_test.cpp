// The boot ROM's library (roms/boot/os7_*.inc) as cartridges call it: the
// fixed data, the jump table, and our test cartridges (roms/test/os7_*.asm)
// calling each routine with its published inputs, checked in VRAM, the
// video chip's registers, RAM and the sound chip's registers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/boot_rom.h"
#include "rom_cart_runner.h"

namespace {

// Runs the boot ROM's library through test cartridges and compares what they leave with values
// worked out here. Cartridges that come to an end write the mark 0xD5, and run_until_mark hands
// over the machine once it appears; the controller and song cartridges keep going, so their tests
// step frame by frame against a counter at 0x7000. The fixed data and the jump table are read from
// the ROM image itself. Expected values come from that image, from literals, or from small models
// of the routines, such as the shift register and the pixel maps.
constexpr uint16_t OS7_ASCII = 0x006A;
constexpr uint16_t OS7_NUMBERS = 0x006C;
constexpr uint16_t OS7_JUMP_TABLE = 0x1F61;
constexpr int OS7_ENTRIES = 53;
constexpr uint16_t OS7_VDP_MODE_WORD = 0x73C3;
constexpr uint16_t OS7_VDP_STATUS_BYTE = 0x73C5;
constexpr uint16_t OS7_RAND_NUM = 0x73C8;
constexpr uint16_t OS7_NEXT_TIMER_DATA = 0x73D5;
constexpr uint16_t OS7_RAW_CONTROLLERS = 0x73EE;
constexpr uint16_t OS7_VRAM_ADDR_TABLE = 0x73F2;
constexpr uint16_t NAMES = 0x1800;
constexpr uint16_t SPRITES = 0x1B00;

std::vector<uint8_t> boot_rom() {
    return harness_read_file(harness_rom_path("boot"));
}

// Words are stored low byte first. The vector is read without a bounds check, so the tests assert
// the image size before they call this.
uint16_t word_at(const std::vector<uint8_t> &bytes, uint16_t address) {
    return static_cast<uint16_t>(bytes[address] | bytes[address + 1] << 8);
}

// The explicit length keeps zero bytes in the string, so a wrong 0x00 in VRAM shows up in the
// comparison instead of cutting the text short.
std::string vram_text(const Machine *machine, uint16_t address, size_t length) {
    return std::string(reinterpret_cast<const char *>(machine->vdp.vram + address), length);
}

std::string ram_text(const Machine *machine, uint16_t address, size_t length) {
    return std::string(reinterpret_cast<const char *>(machine->memory + address), length);
}

// The boot ROM's cartridge started, then frames until RAM[address] == mark.
MachinePtr run_until_mark(const char *stem, uint16_t address, uint8_t mark, int max_frames = 30) {
    MachinePtr machine = rom_boot(stem);
    Machine *m = machine.get();
    // This has to be an EXPECT: an ASSERT returns without a value, which a function returning a
    // machine cannot do. After a timeout the caller still gets the machine and its own checks run
    // as well.
    EXPECT_GE(rom_run_until(m, [m, address, mark] { return rom_ram(m, address) == mark; }, max_frames), 0)
        << stem << " did not finish";
    return machine;
}

// ---- Fixed data and the jump table ----

TEST(Os7FixedData, RegionByteIsSixtyAndFontPointersLeadToAAndZero) {
    const std::vector<uint8_t> bios = boot_rom();
    ASSERT_EQ(bios.size(), COLECO_BIOS_SIZE);
    EXPECT_EQ(bios[BOOT_ROM_REGION], 60);
    const uint16_t ascii = word_at(bios, OS7_ASCII);
    const uint16_t numbers = word_at(bios, OS7_NUMBERS);
    // As in the console's own ROM, the digits start 17 glyphs below 'A'.
    EXPECT_EQ(ascii - numbers, 17 * 8);
    // Keeps the eight glyph bytes taken below inside the image.
    ASSERT_LT(ascii + 8, static_cast<int>(COLECO_BIOS_SIZE));
    EXPECT_EQ(std::vector<uint8_t>(bios.begin() + ascii, bios.begin() + ascii + 8),
              (std::vector<uint8_t>{0x38, 0x44, 0x44, 0x7C, 0x44, 0x44, 0x44, 0x00}));
}

TEST(Os7FixedData, PalMachineGetsFiftyOnlyInOurBootRom) {
    const std::vector<uint8_t> ours = boot_rom();
    ASSERT_EQ(ours.size(), COLECO_BIOS_SIZE);
    std::vector<uint8_t> foreign = ours;
    foreign[0x0070] ^= 0x20;    // any other image: not our signature
    EXPECT_TRUE(boot_rom_is_ours(ours.data()));
    EXPECT_FALSE(boot_rom_is_ours(foreign.data()));

    struct Case {
        const char *name;
        const std::vector<uint8_t> *bios;
        int ntsc;
        uint8_t region;
    };
    const Case cases[] = {
        {"ours, NTSC", &ours, 1, 60},
        {"ours, PAL", &ours, 0, 50},
        {"foreign, PAL: untouched", &foreign, 0, 60},
    };
    // One machine serves all three cases in order. The foreign image follows the case that put 50
    // in the region byte, so its 60 also shows that powering on lays down the image afresh.
    MachinePtr owner = harness_new_machine();
    Machine *machine = owner.get();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MachineDesc desc{c.bios->data(), c.ntsc, nullptr, PsgSink{nullptr, nullptr}};
        machine_power_on(machine, &desc);
        EXPECT_EQ(machine->memory[BOOT_ROM_REGION], c.region);
        // The byte is checked in the address space and in the machine's own copy of the BIOS,
        // which must agree.
        EXPECT_EQ(machine->bios[BOOT_ROM_REGION], c.region);
    }
    // A later switch of the standard shows from the next reset on, as a
    // game reads the byte when it starts.
    const MachineDesc desc{ours.data(), 1, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(machine, &desc);
    machine_set_video_standard(machine, 0);
    EXPECT_EQ(machine->memory[BOOT_ROM_REGION], 60);
    machine_reset(machine);
    EXPECT_EQ(machine->memory[BOOT_ROM_REGION], 50);
    // Going back to NTSC checks the other direction: the reset has to restore 60, not merely put
    // in 50 for PAL.
    machine_set_video_standard(machine, 1);
    machine_reset(machine);
    EXPECT_EQ(machine->memory[BOOT_ROM_REGION], 60);
}

TEST(Os7JumpTable, EveryEntryJumpsIntoTheRomsOwnCode) {
    const std::vector<uint8_t> bios = boot_rom();
    ASSERT_EQ(bios.size(), COLECO_BIOS_SIZE);
    // 53 entries of three bytes are 159, or 0x9F, so the table ends exactly at the ROM's end; the
    // last entry is at 0x1FFD.
    ASSERT_EQ(OS7_JUMP_TABLE + 3 * OS7_ENTRIES, 0x2000);
    for (int i = 0; i < OS7_ENTRIES; ++i) {
        const uint16_t entry = static_cast<uint16_t>(OS7_JUMP_TABLE + 3 * i);
        SCOPED_TRACE(entry);
        EXPECT_EQ(bios[entry], 0xC3) << "a jp";
        const uint16_t target = word_at(bios, static_cast<uint16_t>(entry + 1));
        // The target has to lie below the table itself and above the vectors and fixed data at the
        // bottom of the ROM.
        EXPECT_LT(target, OS7_JUMP_TABLE);
        EXPECT_GT(target, 0x0080);
        EXPECT_NE(bios[target], 0xFF) << "code, not fill";
    }
}

// ---- Video entries (roms/test/os7_vram_calls.asm) ----

TEST(Os7Video, RegistersTheirCopiesAndTheVramAddressTable) {
    MachinePtr owner = run_until_mark("os7_vram_calls", 0x7000, 0xD5);
    const Machine *machine = owner.get();
    // MODE_1, then R7 and R1 by WRITE_REGISTER, R6 by INIT_TABLE (0x3000).
    const uint8_t registers[8] = {0x00, 0xC0, 0x06, 0x80, 0x00, 0x36, 0x06, 0xF4};
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(machine->vdp.reg[r], registers[r]) << "R" << r;
    }
    // The mode word holds R0 in its low byte and R1 in its high byte, the same values as the first
    // two registers above.
    EXPECT_EQ(rom_ram(machine, OS7_VDP_MODE_WORD), 0x00);
    EXPECT_EQ(rom_ram(machine, OS7_VDP_MODE_WORD + 1), 0xC0);
    EXPECT_EQ(rom_ram(machine, OS7_VDP_STATUS_BYTE), rom_ram(machine, 0x7030)) << "READ_REGISTER keeps what it read";
    // The addresses follow the table codes: sprite attributes, sprite patterns, names, patterns,
    // colours. They agree with the registers above: R5 0x36 * 0x80 is 0x1B00, R6 0x06 * 0x800 is
    // 0x3000 and R2 0x06 * 0x400 is 0x1800.
    const uint16_t tables[5] = {0x1B00, 0x3000, 0x1800, 0x0000, 0x2000};
    for (int code = 0; code < 5; ++code) {
        EXPECT_EQ(rom_ram_word(machine, static_cast<uint16_t>(OS7_VRAM_ADDR_TABLE + 2 * code)), tables[code])
            << "table code " << code;
    }
}

TEST(Os7Video, BlockAndTableRoutinesLeaveTheirBytes) {
    MachinePtr owner = run_until_mark("os7_vram_calls", 0x7000, 0xD5);
    const Machine *machine = owner.get();
    const std::vector<uint8_t> bios = boot_rom();
    ASSERT_EQ(bios.size(), COLECO_BIOS_SIZE);
    EXPECT_EQ(vram_text(machine, NAMES, 32), std::string(32, '.')) << "FILL_VRAM";
    // The dot after HELLO is left from the fill and shows that the write stopped after five bytes;
    // the dots around PUT and LATER do the same on both sides.
    EXPECT_EQ(vram_text(machine, NAMES + 32, 6), "HELLO.") << "WRITE_VRAM";
    EXPECT_EQ(ram_text(machine, 0x7010, 5), "HELLO") << "READ_VRAM";
    EXPECT_EQ(vram_text(machine, NAMES + 2 * 32 + 2, 5), ".PUT.") << "PUT_VRAM, names";
    // The final VRAM can't show that the write was held back, since WRITER has put LATER there by
    // then. The cartridge's RAM copy at 0x7020 still holds the five fill bytes.
    EXPECT_EQ(ram_text(machine, 0x7020, 5), ".....") << "a deferred PUT_VRAM waits";
    EXPECT_EQ(vram_text(machine, NAMES + 4 * 32 + 2, 7), ".LATER.") << "WRITER";
    // LOAD_ASCII: the font from 0x1D to 0x7F at the patterns of the codes.
    const uint16_t font_0x20 = static_cast<uint16_t>(word_at(bios, OS7_NUMBERS) - 0x10 * 8);
    // The digit pointer names '0', 16 glyphs above the space, and three more glyphs lie below
    // that. So 3 + 96 = 99 glyphs are compared, which matches 0x80 - 0x1D in VRAM.
    const std::vector<uint8_t> font(bios.begin() + font_0x20 - 3 * 8, bios.begin() + font_0x20 + 96 * 8);
    EXPECT_EQ(std::vector<uint8_t>(machine->vdp.vram + 0x1D * 8, machine->vdp.vram + 0x80 * 8), font);
    // GET_VRAM of pattern 0x41: the glyph the ASCII pointer names.
    const uint16_t ascii = word_at(bios, OS7_ASCII);
    EXPECT_EQ(std::vector<uint8_t>(machine->memory + 0x7018, machine->memory + 0x7020),
              std::vector<uint8_t>(bios.begin() + ascii, bios.begin() + ascii + 8));
}

TEST(Os7Video, SpritesGoToVramInTheOrderTable) {
    MachinePtr owner = run_until_mark("os7_vram_calls", 0x7000, 0xD5);
    Machine *machine = owner.get();
    harness_run_frames(machine, 1);    // a whole frame with the display on
    const std::vector<uint8_t> expected = {
        50, 60, 'A', 3,     // local sprite 2 first
        31, 41, 'B', 7,     // local sprite 1, as PUT_VRAM with MUX_SPRITES changed it
        10, 20, 'A', 15,    // local sprite 0
        0xD0,               // PUT_VRAM of item 3 straight to VRAM
    };
    EXPECT_EQ(std::vector<uint8_t>(machine->vdp.vram + SPRITES, machine->vdp.vram + SPRITES + expected.size()),
              expected);
    // The length is given because the last byte is zero, which would otherwise end the literal
    // early.
    EXPECT_EQ(ram_text(machine, 0x7050, 3), std::string("\x02\x01\x00", 3)) << "INIT_SPR_ORDER, then swapped";
    expect_frame_matches_png(machine, "os7_vram_calls");
}

// RAND_GEN: the documented generator, a right-shifting Galois register with
// taps 0xB400, eight places a call, from the seed the boot ROM sets.
TEST(Os7Video, RandGenFollowsItsShiftRegister) {
    MachinePtr owner = run_until_mark("os7_vram_calls", 0x7000, 0xD5);
    const Machine *machine = owner.get();
    uint16_t state = 0xC0DE;
    auto next = [&state] {
        // Each step shifts right and applies the taps when a 1 falls out. From 0xC0DE the first
        // bit is 0, giving 0x606F; the next is 1, giving 0x3037 ^ 0xB400 = 0x8437. The state is
        // captured by reference, so the second call goes on where the first stopped.
        for (int i = 0; i < 8; ++i) {
            state = static_cast<uint16_t>((state >> 1) ^ ((state & 1) ? 0xB400 : 0));
        }
        return state;
    };
    const uint16_t first = next();
    const uint16_t second = next();
    EXPECT_EQ(rom_ram_word(machine, 0x7032), first);
    EXPECT_EQ(rom_ram_word(machine, 0x7034), second);
    EXPECT_EQ(rom_ram_word(machine, OS7_RAND_NUM), second);
}

TEST(Os7Video, GameOptDrawsTheOptionsScreen) {
    MachinePtr owner = run_until_mark("os7_game_opt", 0x7000, 0xD5);
    Machine *machine = owner.get();
    EXPECT_EQ(vram_text(machine, NAMES + 2 * 32, 32), "     TO SELECT GAME OPTION,     ");
    EXPECT_EQ(vram_text(machine, NAMES + 3 * 32 + 5, 23), "PRESS BUTTON ON KEYPAD.");
    // Only the first and last options are compared as text; the golden picture covers the lines
    // between them.
    EXPECT_EQ(vram_text(machine, NAMES + 6 * 32 + 5, 22), "1 = SKILL 1/ONE PLAYER");
    EXPECT_EQ(vram_text(machine, NAMES + 20 * 32 + 5, 23), "8 = SKILL 4/TWO PLAYERS");
    harness_run_frames(machine, 1);
    expect_frame_matches_png(machine, "os7_game_opt");
}

// ---- Controllers (roms/test/os7_controllers.asm) ----

// Controller words are active low: bits 0-3 key index, 6 FIRE1 (the keypad
// half's fire: the arm button), 8-11 up, right, down, left, 14 FIRE2 (the
// joystick half's: the left fire button).
constexpr ControllerState pad(int key, bool arm, int directions, bool fire) {
    // Starts with nothing held and clears bits for what is pressed; key 15 leaves all four key
    // bits high and so means no key. pad(5, true, 0x02, true) goes 0xFFF5, 0xFFB5, 0xFDB5, 0xBDB5.
    uint16_t w = 0xFFFF;
    w = static_cast<uint16_t>((w & ~0x000F) | key);
    if (arm) w &= ~0x0040;
    w = static_cast<uint16_t>(w & ~(directions << 8));
    if (fire) w &= ~0x4000;
    return w;
}

TEST(Os7Controllers, PollerReportsWhatTwoPollsInARowRead) {
    MachinePtr owner = rom_boot("os7_controllers");
    Machine *machine = owner.get();
    ASSERT_GE(rom_run_until(machine, [machine] { return rom_ram(machine, 0x7000) == 2; }, 30), 0);
    machine->controller[0] = pad(5, true, 0x02, true);           // key 5, arm, right, fire
    machine->controller[1] = pad(15, false, 0x01 | 0x08, false);   // no key, up and left
    // The cartridge polls once a frame. Noting the count here lets the test prove that exactly one
    // poll has seen the new words before it checks that the map is unchanged.
    const int polls = rom_ram(machine, 0x7000);
    harness_run_frames(machine, 1);
    ASSERT_EQ(rom_ram(machine, 0x7000), polls + 1);
    const std::vector<uint8_t> untouched = {0x9F, 0x83, 0, 0, 0, 0, 0x0F, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(machine->memory + 0x7010, machine->memory + 0x701C), untouched)
        << "one poll of new values reports nothing yet";
    // The second poll reads the same values as the first, and that is what lets them into the map.
    harness_run_frames(machine, 1);
    const std::vector<uint8_t> map = {
        0x9F, 0x83,
        0x40, 0x02, 0, 0x40, 5,     // controller 1: fire, right, no spinner, arm, key 5
        0x00, 0x09, 0, 0, 0,        // controller 2: up and left; arm and keypad not enabled
    };
    EXPECT_EQ(std::vector<uint8_t>(machine->memory + 0x7010, machine->memory + 0x701C), map);
    // CONTROLLER_SCAN's raw bytes (bits 4-5 high, bit 7 low), DECODER's results.
    const std::vector<uint8_t> raw = {0x3D, 0x76, 0x33, 0x7F};
    // The order is joystick 1, joystick 2, keypad 1, keypad 2. Joystick 1 is 0x7F with right
    // (0x02) and fire (0x40) cleared, 0x3D; joystick 2 without up and left is 0x76. Keypad 1 has
    // the code 3 for key 5 and the arm bit cleared, 0x33; keypad 2 is idle.
    EXPECT_EQ(std::vector<uint8_t>(machine->memory + OS7_RAW_CONTROLLERS, machine->memory + OS7_RAW_CONTROLLERS + 4),
              raw);
    // DECODER's two results are read as one word: the fire or arm bit is in the high byte, the key
    // or the directions in the low byte.
    EXPECT_EQ(rom_ram_word(machine, 0x7020), 0x4005) << "controller 1 keypad: arm, key 5";
    EXPECT_EQ(rom_ram_word(machine, 0x7022), 0x0009) << "controller 2 joystick: no fire, up and left";
    EXPECT_EQ(rom_ram(machine, 0x7024), 0) << "no spinner steps";
}

TEST(Os7Controllers, DecoderNamesEveryKey) {
    MachinePtr owner = rom_boot("os7_controllers");
    Machine *machine = owner.get();
    ASSERT_GE(rom_run_until(machine, [machine] { return rom_ram(machine, 0x7000) == 2; }, 30), 0);
    // Key index of the controller word -> the value DECODER gives.
    const int keys[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9},
                           {12, 0x0D}, {13, 0x0E}, {15, 0x0F}};
    for (const auto &key : keys) {
        SCOPED_TRACE(key[0]);
        machine->controller[0] = pad(key[0], false, 0, false);
        // One frame a key is enough, because DECODER's result does not wait for a second equal
        // reading as the poller's map does.
        harness_run_frames(machine, 1);
        // The whole word is compared, so the high byte must be 0 too: no key may look like a fire
        // button. Keys 12 and 13 come out one higher than their index.
        EXPECT_EQ(rom_ram_word(machine, 0x7020), key[1]);
    }
}

// ---- Timers (roms/test/os7_timers.asm) ----

TEST(Os7Timers, OneShotSignalsAfterItsFramesAndARepeatingOneEveryPeriod) {
    // The timers count real frames, so this cartridge gets 60 frames instead of the default 30.
    MachinePtr owner = run_until_mark("os7_timers", 0x701A, 0xD5, 60);
    const Machine *machine = owner.get();
    EXPECT_EQ(rom_ram(machine, 0x7004), 0) << "first signal number";
    EXPECT_EQ(rom_ram(machine, 0x7005), 1);
    EXPECT_EQ(rom_ram_word(machine, 0x7006), 10) << "one-shot of 10 frames";
    for (int i = 0; i < 4; ++i) {
        // The repeating timer's run-outs are logged as frame counts and must fall at 4, 8, 12 and
        // 16, so a period that drifts by a frame shows.
        EXPECT_EQ(rom_ram_word(machine, static_cast<uint16_t>(0x7010 + 2 * i)), 4 * (i + 1)) << "run out " << i;
    }
    EXPECT_EQ(rom_ram(machine, 0x7018), 0) << "the tested one-shot's entry is free again";
    EXPECT_EQ(rom_ram(machine, 0x7019), 1) << "the freed repeating entry";
    EXPECT_EQ(rom_ram_word(machine, OS7_NEXT_TIMER_DATA), 0x70A4) << "its data bytes used again";
}

// ---- Sound (roms/test/os7_song.asm) ----

// What the sound chip's registers hold: a tone period, an attenuation.
uint16_t psg_period(const Machine *machine, int channel) {
    return machine->psg_periods.tone[channel];
}

int psg_attenuation(const Machine *machine, int channel) {
    // The emulator keeps volume in steps of 16, the chip counts attenuation the other way: 240
    // gives 0, the loudest, 208 gives 2 and 0 gives 15, silence.
    return 15 - machine->psg.volume[channel] / 16;
}

TEST(Os7Sound, SongReachesTheChipFrameByFrame) {
    MachinePtr owner = rom_boot("os7_song");
    Machine *machine = owner.get();
    // Waits for the cartridge's frame counter to reach 0, so that the first frame run in the loop
    // is frame 1 of the table.
    ASSERT_GE(rom_run_until(machine, [machine] { return rom_ram(machine, 0x7000) == 0; }, 30), 0);
    struct Frame {
        int frame;
        uint16_t period;
        int attenuation;
        int noise_attenuation;
    };
    const Frame frames[] = {
        {1, 0x1AC, 2, 5},  {2, 0x1AC, 2, 5},  {3, 0x1AC, 2, 15},   // a plain note of 3 frames
        {4, 0x100, 0, 15}, {5, 0x100, 2, 15}, {6, 0x100, 2, 15},   // attenuation +2 after 1, then 2 frames
        {7, 0x100, 4, 15}, {8, 0x100, 4, 15}, {9, 0x100, 4, 15},
        {10, 0x080, 3, 15}, {11, 0x080, 3, 15},                    // frequency +0x10 after 2, then 1 frame
        {12, 0x090, 3, 15}, {13, 0x0A0, 3, 15},
        {14, 0x0A0, 15, 15}, {15, 0x0A0, 15, 15},                  // the rest
        {16, 0x0A0, 15, 15}, {17, 0x0A0, 15, 15},                  // the end: nobody owns the channel
    };
    for (const Frame &f : frames) {
        harness_run_frames(machine, 1);
        // An ASSERT, because once the counter and the table are out of step every later row would
        // be compared with the wrong frame.
        ASSERT_EQ(rom_ram(machine, 0x7000), f.frame);
        SCOPED_TRACE(f.frame);
        EXPECT_EQ(psg_period(machine, 0), f.period);
        EXPECT_EQ(psg_attenuation(machine, 0), f.attenuation);
        // The noise song lasts two frames at attenuation 5 and is silent from the third on, while
        // the tone goes on beside it.
        EXPECT_EQ(psg_attenuation(machine, 3), f.noise_attenuation);
        // Song 3 on tone 2, started again after every two notes; song 4 on
        // the same channel comes later in RAM and is not heard.
        EXPECT_EQ(psg_period(machine, 1), f.frame % 3 == 0 ? 0x060 : 0x050) << "tone 2";
        EXPECT_EQ(psg_attenuation(machine, 1), 1) << "tone 2";
        if (f.frame == 1) {
            EXPECT_EQ(machine->psg.noise_mode, 1);
            EXPECT_EQ(machine->psg.noise_periodic, 0) << "white noise";
        }
    }
    EXPECT_EQ(rom_ram(machine, 0x7030), 0xFF) << "songs 1 and 2 over";
    EXPECT_EQ(rom_ram(machine, 0x703A), 0xFF);
    // The sound areas are ten bytes apart from 0x7030. The first byte of an area in use joins
    // channel and song number, 0x80 | 3 here, and 0xFF marks one that is over.
    EXPECT_EQ(rom_ram(machine, 0x7044), 0x83) << "song 3 on tone 2 goes on";
    EXPECT_EQ(rom_ram(machine, 0x704E), 0x84) << "song 4 too, unheard";
    EXPECT_EQ(rom_ram(machine, 0x7058), 0x00) << "the end mark after the last area";
}

}  // namespace

namespace {

// ---- Pattern utilities (roms/test/os7_patterns.asm) ----

using Pattern = std::vector<uint8_t>;

// Column 0 is the leftmost pixel and sits in bit 7, as the video chip draws it.
bool pixel(const Pattern &p, int row, int column) {
    return (p[row] >> (7 - column)) & 1;
}

// Builds a pattern by asking, for each pixel of the result, which source pixel it comes from. The
// maps passed in therefore run backwards, from the target position to the source. They capture
// nothing, so they convert to a plain function pointer.
Pattern from_pixels(bool (*at)(const Pattern &, int, int), const Pattern &source) {
    Pattern out(8, 0);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            if (at(source, row, column)) out[row] |= static_cast<uint8_t>(0x80 >> column);
        }
    }
    return out;
}

TEST(Os7Patterns, MirrorsRotationAndEnlargementOfASpritePattern) {
    MachinePtr owner = run_until_mark("os7_patterns", 0x7000, 0xD5);
    const Machine *machine = owner.get();
    auto sprite_pattern = [machine](int n, int count = 1) {
        // The sprite patterns start at 0x3800 with eight bytes each, so pattern 0x80 is at 0x3C00.
        const uint8_t *at = machine->vdp.vram + 0x3800 + 8 * n;
        return Pattern(at, at + 8 * count);
    };
    const Pattern source = sprite_pattern(0x80);
    // The shape has no symmetry that could hide an error: its first row 0xF8 becomes 0x1F when
    // mirrored, 0x00 when flipped and 0x7F when turned, so a routine that only copied would fail.
    ASSERT_EQ(source, (Pattern{0xF8, 0x80, 0xF0, 0x80, 0x80, 0x81, 0x83, 0x00}));
    const Pattern mirrored = from_pixels([](const Pattern &p, int r, int c) { return pixel(p, r, 7 - c); }, source);
    const Pattern flipped = from_pixels([](const Pattern &p, int r, int c) { return pixel(p, 7 - r, c); }, source);
    // A quarter turn clockwise: the left column becomes the top row.
    const Pattern turned = from_pixels([](const Pattern &p, int r, int c) { return pixel(p, 7 - c, r); }, source);
    EXPECT_EQ(sprite_pattern(0x81), mirrored) << "REFLECT_VERTICAL";
    EXPECT_EQ(sprite_pattern(0x82), flipped) << "REFLECT_HORIZONTAL";
    EXPECT_EQ(sprite_pattern(0x83), turned) << "ROTATE_90";
    Pattern big;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {    // top left, bottom left, top right, bottom right
        // Quadrants go down the left half first and then down the right, the order in which a 16 x
        // 16 sprite takes its four patterns. Quadrant 1 gives left 0 and top 4, the lower left.
        const int left = quadrant < 2 ? 0 : 4, top = quadrant % 2 ? 4 : 0;
        for (int row = 0; row < 8; ++row) {
            uint8_t byte = 0;
            for (int column = 0; column < 8; ++column) {
                // Halving row and column makes each source pixel a 2 x 2 block. Source row 0xF8
                // gives 0xFF in the top left quadrant and 0xC0 in the top right, each on two rows.
                if (pixel(source, top + row / 2, left + column / 2)) byte |= static_cast<uint8_t>(0x80 >> column);
            }
            big.push_back(byte);
        }
    }
    EXPECT_EQ(sprite_pattern(0x84, 4), big) << "ENLARGE";
    Pattern two = flipped;
    const Pattern flipped_mirror =
        from_pixels([](const Pattern &p, int r, int c) { return pixel(p, 7 - r, c); }, mirrored);
    // The second pattern expected is the flip of the mirrored shape, so a routine that did the
    // first pattern twice would fail.
    two.insert(two.end(), flipped_mirror.begin(), flipped_mirror.end());
    EXPECT_EQ(sprite_pattern(0x88, 2), two) << "a count of two";
}

}  // namespace

namespace {

// ---- Entries for Pascal programs (roms/test/os7_pascal_calls.asm) ----

TEST(Os7Pascal, EntriesTakeTheirPushedParametersAndCleanTheStack) {
    MachinePtr owner = run_until_mark("os7_pascal_calls", 0x7000, 0xD5);
    const Machine *machine = owner.get();
    // The stack pointer is compared as a number, so one parameter left behind or one word too many
    // taken off would change it.
    EXPECT_EQ(rom_ram_word(machine, 0x7032), 0x73B9) << "every parameter taken off the stack";
    EXPECT_EQ(rom_ram_word(machine, 0x7034), 0x1234) << "IX kept";
    EXPECT_EQ(rom_ram_word(machine, 0x7036), 0x5678) << "IY kept";
    EXPECT_EQ(machine->vdp.reg[7], 0xF5) << "WRITE_REGISTERP";
    EXPECT_EQ(vram_text(machine, NAMES, 4), "TEXT") << "WRITE_VRAMP";
    EXPECT_EQ(ram_text(machine, 0x7010, 4), "TEXT") << "READ_VRAMP";
    // R2 counts in steps of 0x400, so 7 * 0x400 = 0x1C00, the address the library must also keep
    // under table code 2.
    EXPECT_EQ(machine->vdp.reg[2], 0x07) << "INIT_TABLEP: names at 0x1C00";
    EXPECT_EQ(rom_ram_word(machine, OS7_VRAM_ADDR_TABLE + 2 * 2), 0x1C00);
    // The text is found in the moved name table, five cells in, which shows that PUT_VRAMP uses
    // the library's table address and not a fixed 0x1800.
    EXPECT_EQ(vram_text(machine, 0x1C05, 3), "ABC") << "PUT_VRAMP";
    EXPECT_EQ(ram_text(machine, 0x7018, 3), "ABC") << "GET_VRAMP";
    EXPECT_EQ(rom_ram(machine, 0x7030), 0) << "REQUEST_SIGNALP";
    EXPECT_EQ(rom_ram(machine, 0x7031), 0) << "TEST_SIGNALP: not run out";
    EXPECT_EQ(rom_ram(machine, 0x7080), 0x08) << "FREE_SIGNALP: the only entry, free and last";
    EXPECT_EQ(rom_ram_word(machine, 0x73D3), 0x7080) << "INIT_TIMERP";
    EXPECT_EQ(rom_ram_word(machine, OS7_NEXT_TIMER_DATA), 0x70A0);
    EXPECT_EQ(rom_ram(machine, 0x73CA), 3) << "INIT_WRITERP";
    EXPECT_EQ(rom_ram_word(machine, 0x73D1), 0x7060);
    EXPECT_EQ(rom_ram(machine, 0x7050), 0x41) << "SOUND_INITP, PLAY_ITP";
    // The area after the single one in use starts with 0x00, the end mark, ten bytes on from
    // 0x7050.
    EXPECT_EQ(rom_ram(machine, 0x705A), 0x00);
    EXPECT_EQ(ram_text(machine, 0x7078, 2), std::string("\x00\x01", 2)) << "INIT_SPR_ORDERP";
    // With the order 0, 1 the two four-byte sprite entries must arrive in VRAM unchanged and side
    // by side.
    EXPECT_EQ(std::vector<uint8_t>(machine->vdp.vram + SPRITES, machine->vdp.vram + SPRITES + 8),
              (std::vector<uint8_t>{16, 32, 1, 15, 48, 64, 2, 7}))
        << "WR_SPR_NM_TBLP";
}

}  // namespace
