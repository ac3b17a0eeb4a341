// Machines are values: two of them run side by side in one process, each
// exactly as it runs alone, and a copy of a machine goes on exactly as the
// original does.
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>
#include <vector>

#include "core/machine.h"
#include "machine_harness.h"
#include "sound_log.h"

namespace {

static_assert(std::is_trivially_copyable_v<Machine>, "a machine is copied like any other value");

// What a test compares after each frame: the picture and the RAM.
struct FrameFacts {
    std::vector<uint8_t> frame;
    std::vector<uint8_t> ram;
    bool operator==(const FrameFacts &other) const { return frame == other.frame && ram == other.ram; }
};

FrameFacts facts_of(const Machine *machine) {
    const uint8_t *ram = machine->memory + COLECO_RAM_START;
    return FrameFacts{std::vector<uint8_t>(machine->vdp.frame, machine->vdp.frame + FRAME_WIDTH * FRAME_HEIGHT),
                      std::vector<uint8_t>(ram, ram + COLECO_RAM_SIZE)};
}

// A cartridge with the timing and the controller words it runs with.
struct CartRun {
    const char *stem;
    int ntsc;
    ControllerState controller1;
    ControllerState controller2;
};

// The demo (picture, tune, frame interrupt) twice, on NTSC and on PAL and
// at different paces, so that both write the same chips at different
// moments; and the controller cartridge on PAL with 9 and FIRE1 held on
// controller 1 and down, right and FIRE2 on controller 2, which it shows
// as big digits.
const CartRun DEMO = {"default", 1, CONTROLLER_IDLE, CONTROLLER_IDLE};
const CartRun DEMO_PAL = {"default", 0, CONTROLLER_IDLE, CONTROLLER_IDLE};
const CartRun PADS = {"controller_read", 0, 0xFFB9, 0xB9FF};
constexpr int FRAMES = 150;

MachinePtr boot(const CartRun &run, SoundLog *sound) {
    MachinePtr machine = harness_new_machine();
    EXPECT_TRUE(harness_boot(machine.get(), harness_rom_path(run.stem).c_str(), sound_log_sink(sound), run.ntsc))
        << run.stem;
    machine->controller[0] = run.controller1;
    machine->controller[1] = run.controller2;
    return machine;
}

// The facts after each of the first `frames` frames of a machine run alone.
std::vector<FrameFacts> run_alone(const CartRun &run, int frames, SoundLog *sound) {
    MachinePtr machine = boot(run, sound);
    std::vector<FrameFacts> facts;
    for (int frame = 0; frame < frames; ++frame) {
        harness_run_frames(machine.get(), 1);
        facts.push_back(facts_of(machine.get()));
    }
    return facts;
}

// One machine of the side-by-side run and what it gave alone.
struct SideBySide {
    const char *name;
    CartRun run;
    SoundLog alone_sound;
    std::vector<FrameFacts> alone;
    SoundLog sound;
    MachinePtr machine;
    int frames = 0;
};

// Runs the next frame of one machine and compares it with the same frame run alone.
::testing::AssertionResult next_frame_as_alone(SideBySide *side) {
    harness_run_frames(side->machine.get(), 1);
    if (!(facts_of(side->machine.get()) == side->alone[side->frames])) {
        return ::testing::AssertionFailure() << side->name << ", frame " << side->frames << " differs";
    }
    ++side->frames;
    return ::testing::AssertionSuccess();
}

TEST(MachineSideBySide, MachinesInterleavedEachRunAsAlone) {
    SideBySide demo{"demo", DEMO, {}, {}, {}, nullptr};
    SideBySide demo_pal{"demo on PAL", DEMO_PAL, {}, {}, {}, nullptr};
    SideBySide pads{"controller cartridge", PADS, {}, {}, {}, nullptr};
    SideBySide *const sides[] = {&demo, &demo_pal, &pads};
    for (SideBySide *side : sides) side->alone = run_alone(side->run, FRAMES, &side->alone_sound);
    ASSERT_FALSE(demo.alone_sound.empty()) << "the demo plays its tune";
    ASSERT_FALSE(demo.alone.back() == pads.alone.back());
    for (SideBySide *side : sides) side->machine = boot(side->run, &side->sound);

    for (int step = 0; demo.frames < FRAMES; ++step) {
        // The demo's frame in its three steps, with whole frames of the
        // others between them: the PAL demo one frame every other step (it
        // falls behind), the controller cartridge one or two.
        machine_run_frame(demo.machine.get());
        if (step % 2 == 0 && demo_pal.frames < FRAMES) {
            ASSERT_TRUE(next_frame_as_alone(&demo_pal));
        }
        for (int k = 0; k < 1 + step % 2 && pads.frames < FRAMES; ++k) {
            ASSERT_TRUE(next_frame_as_alone(&pads));
        }
        machine_flush_sound(demo.machine.get());
        machine_finish_frame(demo.machine.get());
        ASSERT_TRUE(facts_of(demo.machine.get()) == demo.alone[demo.frames]) << "demo, frame " << demo.frames;
        ++demo.frames;
    }
    while (demo_pal.frames < FRAMES) {
        ASSERT_TRUE(next_frame_as_alone(&demo_pal));
    }
    for (SideBySide *side : sides) {
        EXPECT_EQ(side->frames, FRAMES) << side->name;
        EXPECT_EQ(side->sound, side->alone_sound) << side->name;
    }
    EXPECT_EQ(demo.machine->ntsc, 1);
    EXPECT_EQ(demo_pal.machine->ntsc, 0);
    expect_frame_matches_png(pads.machine.get(), "controller_read_pressed");
}

// Every part of two machines but their sinks, the first differing one named.
::testing::AssertionResult same_machine(const Machine *a, const Machine *b) {
    const VdpState &x = a->vdp, &y = b->vdp;
    struct Part {
        const char *name;
        bool same;
    };
    const Part parts[] = {
        {"CPU", std::memcmp(&a->cpu, &b->cpu, sizeof a->cpu) == 0},
        {"sound chip", std::memcmp(&a->psg, &b->psg, sizeof a->psg) == 0},
        {"memory", std::memcmp(a->memory, b->memory, sizeof a->memory) == 0},
        {"VRAM", std::memcmp(x.vram, y.vram, sizeof x.vram) == 0},
        {"frame", std::memcmp(x.frame, y.frame, sizeof x.frame) == 0},
        {"video registers", std::memcmp(x.reg, y.reg, sizeof x.reg) == 0 && x.status == y.status},
        {"video addresses", x.read_address == y.read_address && x.write_address == y.write_address &&
                                x.expect_first_byte == y.expect_first_byte && x.first_byte == y.first_byte},
        {"video mode and tables", x.mode == y.mode && x.text_colour == y.text_colour &&
                                      x.backdrop_colour == y.backdrop_colour && x.name_table == y.name_table &&
                                      x.colour_table == y.colour_table && x.pattern_table == y.pattern_table &&
                                      x.sprite_attribute_table == y.sprite_attribute_table &&
                                      x.sprite_pattern_table == y.sprite_pattern_table},
        {"colours", std::memcmp(x.colour_map, y.colour_map, sizeof x.colour_map) == 0 &&
                        std::memcmp(x.palette565, y.palette565, sizeof x.palette565) == 0},
        {"controllers", a->joystick_mode == b->joystick_mode && a->controller[0] == b->controller[0] &&
                            a->controller[1] == b->controller[1]},
        {"clock", a->scanline == b->scanline && a->line_cycles == b->line_cycles &&
                      a->frame_cycles == b->frame_cycles && a->ntsc == b->ntsc &&
                      a->frame_end_pending == b->frame_end_pending},
    };
    for (const Part &part : parts) {
        if (!part.same) return ::testing::AssertionFailure() << "the " << part.name << " differ";
    }
    return ::testing::AssertionSuccess();
}

TEST(MachineSideBySide, CopyGoesOnAsTheOriginal) {
    SoundLog original_sound, copy_sound;
    MachinePtr original = boot(DEMO, &original_sound);
    harness_run_frames(original.get(), 100);
    // Copied half way through a frame end: the last line is drawn, the
    // sound not yet flushed, the status update and the interrupt still due.
    machine_run_frame(original.get());
    ASSERT_EQ(original->frame_end_pending, 1);
    MachinePtr copy = harness_new_machine();
    *copy = *original;
    copy->sound = sound_log_sink(&copy_sound);
    original_sound.clear();
    ASSERT_TRUE(same_machine(original.get(), copy.get()));

    constexpr uint16_t DEMO_FRAME_COUNT = 0x7000;   // roms/demo/default.asm
    const uint16_t count_before = static_cast<uint16_t>(original->memory[DEMO_FRAME_COUNT] |
                                                        original->memory[DEMO_FRAME_COUNT + 1] << 8);
    for (Machine *machine : {original.get(), copy.get()}) {
        machine_flush_sound(machine);
        machine_finish_frame(machine);
    }
    ASSERT_TRUE(same_machine(original.get(), copy.get()));
    for (int frame = 0; frame < 200; ++frame) {
        harness_run_frames(copy.get(), 1);
        harness_run_frames(original.get(), 1);
        ASSERT_TRUE(same_machine(original.get(), copy.get())) << "frame " << frame;
    }
    EXPECT_EQ(copy_sound, original_sound);
    EXPECT_FALSE(copy_sound.empty());
    const uint16_t count_after = static_cast<uint16_t>(original->memory[DEMO_FRAME_COUNT] |
                                                       original->memory[DEMO_FRAME_COUNT + 1] << 8);
    EXPECT_EQ(static_cast<uint16_t>(count_after - count_before), 200) << "the copy and the original ran the demo";
}

}  // namespace
