// The scanline clock: one slice of 228 cycles a line, 262 lines a frame
// (PAL 313), the line renderer at the start of each of the 192 picture
// lines, the frame end at line 192 and its interrupt request.
//
// The slices are seen through what the CPU gets done in them. With the
// whole address space full of NOPs (4 T-states each) a slice of B cycles
// runs exactly ceil(B / 4) of them, so PC counts the slices' budgets; what
// the last slice of a frame leaves in cycles_left (its budget less the
// cycles it ran) gives that slice's budget exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "core/machine.h"
#include "core/psg.h"
#include "core/vdp.h"
#include "core/vdp_render.h"
#include "core/z80.h"
#include "machine_harness.h"
#include "sound_log.h"

namespace {

constexpr int32_t NOP_CYCLES = 4;
constexpr uint8_t NOP = 0x00;

// The NOPs a slice of `budget` cycles runs: it ends at the first one that
// uses its budget up.
constexpr int nops_in(int32_t budget) { return (budget + NOP_CYCLES - 1) / NOP_CYCLES; }

// A powered-on machine whose 64 KB are all NOP: the CPU walks up from
// 0x0000, one NOP after another, with the frame interrupt off (reset R1).
MachinePtr nop_machine(int ntsc) {
    MachinePtr machine = harness_new_machine();
    harness_power_on(machine.get(), PsgSink{nullptr, nullptr}, ntsc);
    for (uint32_t address = 0; address < COLECO_MEMORY_SIZE; ++address) {
        machine_poke(machine.get(), static_cast<uint16_t>(address), NOP);
    }
    return machine;
}

// A BIOS that puts the stack in RAM and halts; the frame-interrupt handler
// at 0x0066 halts too. A taken interrupt shows as PC 0x0066 and one return
// address on the stack.
constexpr uint16_t HALT_AT = 0x0003;
constexpr uint16_t NMI_HALT_AT = 0x0066;
constexpr uint16_t STACK_TOP = 0x7000;

std::vector<uint8_t> halting_bios() {
    std::vector<uint8_t> bios(COLECO_BIOS_SIZE, 0xFF);
    const uint8_t start[] = {
        0x31, 0x00, 0x70,         // LD SP,0x7000
        0x76,                     // 0003: HALT
        0x18, 0xFD,               // JR 0003
    };
    const uint8_t nmi[] = {
        0x76,                     // 0066: HALT
        0x18, 0xFD,               // JR 0066
    };
    std::copy(std::begin(start), std::end(start), bios.begin());
    std::copy(std::begin(nmi), std::end(nmi), bios.begin() + NMI_HALT_AT);
    return bios;
}

MachinePtr halting_machine(PsgSink sound) {
    MachinePtr machine = harness_new_machine();
    const std::vector<uint8_t> bios = halting_bios();
    const MachineDesc desc{bios.data(), 1, nullptr, sound};
    machine_power_on(machine.get(), &desc);
    return machine;
}

struct TimingRow {
    const char *standard;
    int ntsc;
    int32_t line_budget;
    int lines;
    int32_t frame_cycles;
};

const TimingRow TIMING_ROWS[] = {
    {"NTSC", 1, 228, 262, 59736},
    {"PAL", 0, 228, 313, 71364},
};

// The NOPs a run of slices makes: the slices' budgets add up, what one
// slice runs past its end coming off the next, so they end at the first
// NOP that uses up the budgets so far.
TEST(ColecoFrame, SliceBudgetsOverTwoFrames) {
    for (const TimingRow &row : TIMING_ROWS) {
        SCOPED_TRACE(row.standard);
        MachinePtr owner = nop_machine(row.ntsc);
        Machine *machine = owner.get();
        EXPECT_EQ(machine->ntsc, row.ntsc);
        int frame_ends = 0;

        // The first frame: lines 0 to 191 (power-on starts at line 0); the
        // run stops at the frame end, the start of line 192, with its
        // budget set.
        machine_run_frame(machine);
        ASSERT_EQ(machine->scanline, 192);
        ASSERT_EQ(machine->cpu.cycles_per_slice, row.line_budget);
        frame_ends += machine->frame_end_pending;
        const int32_t first = 192 * row.line_budget;
        ASSERT_EQ(machine->cpu.pc.w, nops_in(first));
        ASSERT_EQ(machine->cpu.pc.w * NOP_CYCLES + machine->cpu.cycles_left, first);
        const int32_t overshoot = machine->cpu.cycles_left;
        machine_finish_frame(machine);
        EXPECT_EQ(machine->cpu.cycles_left, row.line_budget + overshoot);

        // The second: the blank lines 192 up, then lines 0 to 191 up to the
        // next frame end: one whole frame.
        machine_run_frame(machine);
        ASSERT_EQ(machine->scanline, 192);
        ASSERT_EQ(machine->cpu.cycles_per_slice, row.line_budget);
        frame_ends += machine->frame_end_pending;
        ASSERT_EQ(machine->cpu.pc.w, nops_in(first + row.frame_cycles));
        EXPECT_EQ(machine->cpu.pc.w * NOP_CYCLES + machine->cpu.cycles_left, first + row.frame_cycles);

        EXPECT_EQ(frame_ends, 2);
        EXPECT_EQ(row.lines * row.line_budget, row.frame_cycles);
        EXPECT_EQ(machine->frame_cycles, row.frame_cycles);
        EXPECT_EQ(machine->frame_lines, row.lines);
    }
}

// Both standards' lines are 228 cycles; a switch changes how many lines
// the blank has from the next slice end on.
TEST(ColecoFrame, NewVideoStandardTakesEffectAtTheNextSliceEnd) {
    MachinePtr owner = nop_machine(1);
    Machine *machine = owner.get();
    machine_run_frame(machine);                      // lines 0 to 191 of NTSC
    machine_finish_frame(machine);
    const uint16_t first = machine->cpu.pc.w;
    machine_set_video_standard(machine, 0);
    EXPECT_EQ(machine->cpu.cycles_per_slice, 228);   // the slice under way keeps its budget
    machine_run_frame(machine);
    // PAL's 121 blank lines, then its picture: 313 lines.
    const int32_t run = first * NOP_CYCLES + 313 * 228;
    EXPECT_EQ(machine->cpu.pc.w, nops_in(run));
    EXPECT_EQ(machine->scanline, 192);
    EXPECT_EQ(machine->frame_cycles, 71364);

    // Back to NTSC on a PAL blank line past NTSC's last: that line's slice,
    // then a new frame, lines 0 to 191.
    machine_finish_frame(machine);
    machine->scanline = 300;
    machine_set_video_standard(machine, 1);
    const int32_t budgets = machine->cpu.pc.w * NOP_CYCLES + machine->cpu.cycles_left;
    machine_run_frame(machine);
    EXPECT_EQ(machine->cpu.pc.w * NOP_CYCLES + machine->cpu.cycles_left, budgets + 192 * 228);
    EXPECT_EQ(machine->scanline, 192);
}

// The counter comes back from save-state files; one past the frame end
// must start a new frame, not draw below the frame.
TEST(ColecoFrame, CounterPastTheFrameEndStartsANewFrame) {
    constexpr uint8_t UNDRAWN = 0xEE;
    const uint16_t counters[] = {261, 262, 313, 65535};
    for (uint16_t counter : counters) {
        MachinePtr owner = nop_machine(1);
        Machine *machine = owner.get();
        std::memset(machine->vdp.frame, UNDRAWN, sizeof machine->vdp.frame);
        machine->scanline = counter;
        machine_run_frame(machine);
        // The first slice end is no frame end: it draws line 0 (and with it
        // the top border) and the frame goes on, every slice on 228 cycles,
        // up to the frame end 193 slices on.
        EXPECT_EQ(machine->cpu.pc.w, nops_in(193 * 228)) << int(counter);
        EXPECT_EQ(machine->vdp.frame[0], 0) << int(counter);
        EXPECT_EQ(machine->vdp.frame[FRAME_TOP_BORDER * FRAME_WIDTH], 0) << int(counter);
        EXPECT_EQ(machine->cpu.cycles_left, 193 * 228 - nops_in(193 * 228) * NOP_CYCLES) << int(counter);
        EXPECT_EQ(machine->scanline, 192) << int(counter);
    }
}

// Every slice end draws the line it has just reached, with the registers
// of that moment. The CPU sends the control port one byte pair after
// another (OUTI after OUTI from 0x8000, 16 T-states each, reading a table
// at 0x0000), each pair a new backdrop colour, so the slices up to one
// ending T cycles in have sent ceil(T / 16) bytes, and each line shows the
// colour of the last whole pair sent before its slice end.
constexpr int32_t OUTI_CYCLES = 16;
constexpr int outis_in(int32_t budget) { return (budget + OUTI_CYCLES - 1) / OUTI_CYCLES; }
uint8_t pair_colour(int pair) { return static_cast<uint8_t>(1 + pair % 15); }
uint8_t backdrop_after(int bytes) { return bytes >= 2 ? pair_colour(bytes / 2 - 1) : 0; }

TEST(ColecoFrame, LineRendererDrawsLines0To191AtTheirSliceEnds) {
    MachinePtr owner = harness_new_machine();
    Machine *machine = owner.get();
    harness_power_on(machine);   // display blanked: each line is one backdrop colour
    const int32_t first_frame = 192 * 228;
    const int32_t blank = 70 * 228;   // lines 192 to 261
    const int table_size = outis_in(first_frame + blank + 192 * 228);
    ASSERT_LE(table_size, 0x2000);
    ASSERT_LE(table_size * 2, static_cast<int>(COLECO_CART_SIZE));
    for (int i = 0; i < 0x2000; ++i) {
        machine_poke(machine, static_cast<uint16_t>(i), (i & 1) ? 0x87 : pair_colour(i / 2));   // colour, R7
    }
    for (uint32_t address = COLECO_CART_START; address < COLECO_MEMORY_SIZE; address += 2) {
        machine_poke(machine, static_cast<uint16_t>(address), 0xED);   // OUTI
        machine_poke(machine, static_cast<uint16_t>(address + 1), 0xA3);
    }
    machine->cpu.pc.w = COLECO_CART_START;
    machine->cpu.hl.w = 0x0000;
    machine->cpu.bc.b.l = 0xBF;   // the control port

    // Lines 0 to 191 and the frame end, then the blank lines 192 to 261,
    // lines 0 to 191 again and the frame end: the second frame is the whole
    // picture.
    machine_run_frame(machine);
    machine_finish_frame(machine);
    machine_run_frame(machine);
    for (int row = 0; row < FRAME_HEIGHT; ++row) {
        const int line = row < 8 ? 0 : row >= 200 ? 191 : row - 8;
        const int sent = outis_in(first_frame + blank + line * 228);
        for (int x = 0; x < FRAME_WIDTH; ++x) {
            ASSERT_EQ(machine->vdp.frame[row * FRAME_WIDTH + x], backdrop_after(sent)) << "row " << row << " x " << x;
        }
    }
}

// The frame end's two halves: machine_run_frame stops right after the last
// line with the sound chip's changes still collected and the status not yet
// updated; the program's flush hands the changes over, and the rest of the
// frame end sets the frame flag.
TEST(ColecoFrame, FrameEndFlushesSoundAndSetsTheFrameFlag) {
    SoundLog sound;
    MachinePtr owner = halting_machine(sound_log_sink(&sound));
    Machine *machine = owner.get();
    ColecoBus bus{machine};
    bus.port_write(0xFF, 0x93);        // held back until the frame's flush
    bus.port_read(0xBF);               // clears the frame flag
    machine_run_frame(machine);
    EXPECT_EQ(machine->psg.changed, 0x01);
    EXPECT_TRUE(sound.empty());
    EXPECT_FALSE(machine->vdp.status & VDP_STATUS_FRAME);
    machine_flush_sound(machine);
    EXPECT_EQ(machine->psg.changed, 0x00);
    EXPECT_EQ(sound, (SoundLog{{0, 0, 192}}));   // handed to the sink of the description
    EXPECT_NE(machine->psg.deferred, 0);
    EXPECT_FALSE(machine->vdp.status & VDP_STATUS_FRAME);
    machine_finish_frame(machine);
    EXPECT_TRUE(machine->vdp.status & VDP_STATUS_FRAME);
}

// The frame interrupt: requested at the frame end when R1 enables it,
// unless the CPU is between the two bytes of a control-port pair. The
// frame flag is set either way.
struct InterruptRow {
    const char *situation;
    uint8_t r1;
    std::vector<uint8_t> control_writes;   // to port 0xBF after R1 is set
    bool read_status_after;
    uint16_t vector;
};

const InterruptRow INTERRUPT_ROWS[] = {
    {"interrupt enabled", 0x20, {}, false, Z80_VEC_NMI},
    {"interrupt enabled, display on", 0xE0, {}, false, Z80_VEC_NMI},
    {"interrupt disabled", 0x40, {}, false, Z80_VEC_NONE},
    {"enabled, pair half written", 0x20, {0x00}, false, Z80_VEC_NONE},
    {"enabled, pair completed", 0x20, {0x00, 0x40}, false, Z80_VEC_NMI},
    {"enabled, half pair reset by a status read", 0x20, {0x00}, true, Z80_VEC_NMI},
};

TEST(ColecoFrame, FrameInterruptRule) {
    for (const InterruptRow &row : INTERRUPT_ROWS) {
        SCOPED_TRACE(row.situation);
        MachinePtr owner = halting_machine(PsgSink{nullptr, nullptr});
        Machine *machine = owner.get();
        ColecoBus bus{machine};
        bus.port_write(0xBF, row.r1);
        bus.port_write(0xBF, 0x81);
        for (uint8_t byte : row.control_writes) bus.port_write(0xBF, byte);
        if (row.read_status_after) bus.port_read(0xBF);
        const bool taken = row.vector == Z80_VEC_NMI;

        // No interrupt before the frame end: the CPU still halts where it stopped.
        machine_run_frame(machine);
        ASSERT_EQ(machine->cpu.pc.w, HALT_AT);
        ASSERT_EQ(machine->cpu.sp.w, STACK_TOP);
        machine_flush_sound(machine);
        machine_finish_frame(machine);
        EXPECT_EQ(machine->cpu.pc.w, taken ? Z80_VEC_NMI : HALT_AT);
        EXPECT_EQ(machine->cpu.sp.w, taken ? STACK_TOP - 2 : STACK_TOP);
        if (taken) {
            EXPECT_EQ(bus.mem_read(STACK_TOP - 2), HALT_AT + 1);   // back past the HALT
        }
        EXPECT_TRUE(machine->vdp.status & VDP_STATUS_FRAME);

        // Line 0 of the next frame and the lines after it request nothing.
        machine_run_frame(machine);
        EXPECT_EQ(machine->cpu.pc.w, taken ? NMI_HALT_AT : HALT_AT);
        EXPECT_EQ(machine->cpu.sp.w, taken ? STACK_TOP - 2 : STACK_TOP);
    }
}

// A BIOS that sets R1 and halts, with a frame-interrupt handler at 0x0066
// that acknowledges the chip and counts frames in RAM at 0x6000.
std::vector<uint8_t> counting_bios(uint8_t r1) {
    std::vector<uint8_t> bios(0x80, 0x00);
    const uint8_t start[] = {
        0x31, 0x00, 0x70,         // LD SP,0x7000
        0xAF,                     // XOR A
        0x32, 0x00, 0x60,         // LD (0x6000),A
        0x3E, r1,                 // LD A,r1
        0xD3, 0xBF,               // OUT (0xBF),A
        0x3E, 0x81,               // LD A,0x81
        0xD3, 0xBF,               // OUT (0xBF),A   ; R1 = r1
        0x76,                     // 000F: HALT
        0x18, 0xFD,               // JR 000F
    };
    const uint8_t nmi[] = {
        0xF5,                     // PUSH AF
        0xDB, 0xBF,               // IN A,(0xBF)    ; read the status: acknowledges the frame
        0x3A, 0x00, 0x60,         // LD A,(0x6000)
        0x3C,                     // INC A
        0x32, 0x00, 0x60,         // LD (0x6000),A
        0xF1,                     // POP AF
        0xED, 0x45,               // RETN
    };
    std::copy(std::begin(start), std::end(start), bios.begin());
    std::copy(std::begin(nmi), std::end(nmi), bios.begin() + 0x66);
    return bios;
}

TEST(ColecoFrame, CpuTakesOneFrameInterruptPerFrame) {
    struct Row {
        const char *situation;
        uint8_t r1;
        std::vector<int> runs;   // frames per harness_run_frames call
        int counted;             // the last frame end's interrupt is handled in the next frame
    };
    const Row rows[] = {
        {"one run of five frames", 0x20, {5}, 4},
        {"five runs of one frame", 0x20, {1, 1, 1, 1, 1}, 4},
        {"interrupt disabled", 0x00, {5}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.situation);
        MachinePtr owner = harness_new_machine();
        Machine *machine = owner.get();
        harness_boot_images(machine, counting_bios(row.r1), {});
        for (int frames : row.runs) {
            harness_run_frames(machine, frames);
            EXPECT_EQ(machine->scanline, 192);   // a run stops at a frame end
        }
        ColecoBus bus{machine};
        EXPECT_EQ(bus.mem_read(0x6000), row.counted);
        EXPECT_EQ(bus.mem_read(0x7C00), row.counted);
    }
}

// A 13-byte loop around a CPDR over all 64 KB (BC = 0, no byte matches) is
// 65536 steps of 21 cycles, some 23 frames of console time. The steps share
// the slice budget like LDIR's: each slice runs until its budget is spent
// and leaves PC on the instruction, so one frame makes about 2300 of them
// and ends with the search still under way, instead of finishing it (and
// running again and again) inside a single slice.
TEST(ColecoFrame, LongCpdrSpreadsOverManyFrames) {
    const std::vector<uint8_t> loop = {
        0x01, 0x00, 0x00,   // 0000 LD BC,0
        0x21, 0x00, 0x00,   // 0003 LD HL,0
        0x3E, 0x2D,         // 0006 LD A,2D
        0x87,               // 0008 ADD A,A: 5A, a byte found nowhere in memory
        0xED, 0xB9,         // 0009 CPDR
        0x18, 0xF3,         // 000B JR 0000
    };
    MachinePtr owner = harness_new_machine();
    Machine *machine = owner.get();
    harness_boot_images(machine, loop, {});
    machine_run_frame(machine);

    // 31 cycles of set-up, then steps of 21 cycles up to the frame's end
    // at 192 x 228 cycles (each slice's overshoot coming off the next).
    constexpr int steps = (192 * 228 - 31 + 21 - 1) / 21;
    EXPECT_EQ(machine->cpu.pc.w, 0x0009);
    EXPECT_EQ(machine->cpu.bc.w, 0x10000 - steps);
    EXPECT_EQ(machine->cpu.hl.w, 0x10000 - steps);

    // A whole frame is 59736 cycles, some 2845 steps, so the search ends in
    // the 24th frame and the loop starts the next one (BC counts down from 0
    // again).
    int frames = 1;
    uint16_t before = machine->cpu.bc.w;
    while (frames < 30) {
        machine_run_frame(machine);
        ++frames;
        if (machine->cpu.bc.w > before) break;
        before = machine->cpu.bc.w;
    }
    EXPECT_EQ(frames, 24);
}

}  // namespace
