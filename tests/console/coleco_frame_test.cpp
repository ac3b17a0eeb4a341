// The scanline clock: 193 slices a frame, the line renderer after each of
// the 192 visible-line slices, the frame end and its interrupt request.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/mixer.h"
#include "core/coleco.h"
#include "core/psg.h"
#include "core/vdp.h"
#include "core/vdp_render.h"
#include "core/z80.h"
#include "core/z80_bus.h"
#include "frontend/settings.h"
#include "machine_harness.h"

namespace {

struct TimingRow {
    const char *standard;
    int ntsc;
    int32_t line_budget;
    int32_t vblank_budget;
    int32_t frame_cycles;
};

const TimingRow TIMING_ROWS[] = {
    {"NTSC", 1, 233, 14930, 59666},
    {"PAL", 0, 280, 17840, 71600},
};

TEST(ColecoFrame, SliceBudgetsOverTwoFrames) {
    for (const TimingRow &row : TIMING_ROWS) {
        SCOPED_TRACE(row.standard);
        machine_power_on();
        coleco_set_video_standard(row.ntsc);
        EXPECT_EQ(settings.cv_ntsc, row.ntsc);
        int frame_ends = 0;
        int32_t frame_sum = 0;
        for (int call = 1; call <= 2 * COLECO_SLICES_PER_FRAME; ++call) {
            coleco_slice_end();
            const int scanline = call % COLECO_SLICES_PER_FRAME;
            ASSERT_EQ(coleco_state.scanline, scanline) << call;
            const bool frame_end = scanline == 192;
            ASSERT_EQ(z80_state.cycles_per_slice, frame_end ? row.vblank_budget : row.line_budget) << call;
            frame_ends += frame_end;
            // One whole frame: the slices after the first frame end up to the second.
            if (call > 192 && call <= 192 + COLECO_SLICES_PER_FRAME) frame_sum += z80_state.cycles_per_slice;
        }
        EXPECT_EQ(frame_ends, 2);
        EXPECT_EQ(frame_sum, row.frame_cycles);
    }
}

TEST(ColecoFrame, NewVideoStandardTakesEffectAtTheNextSliceEnd) {
    machine_power_on();
    coleco_slice_end();
    coleco_set_video_standard(0);
    EXPECT_EQ(z80_state.cycles_per_slice, 233);
    coleco_slice_end();
    EXPECT_EQ(z80_state.cycles_per_slice, 280);
    for (int call = 3; call <= 192; ++call) coleco_slice_end();
    EXPECT_EQ(z80_state.cycles_per_slice, 17840);
}

// The counter comes back from save-state files; one past the frame end
// must start a new frame, not draw below the frame.
TEST(ColecoFrame, CounterPastTheFrameEndStartsANewFrame) {
    const uint8_t counters[] = {192, 193, 200, 255};
    for (uint8_t counter : counters) {
        machine_power_on();
        coleco_state.scanline = counter;
        EXPECT_EQ(coleco_slice_end(), Z80_VEC_NONE) << int(counter);
        EXPECT_EQ(coleco_state.scanline, 0) << int(counter);
        EXPECT_EQ(z80_state.cycles_per_slice, 233) << int(counter);
    }
}

// Every slice end draws the line it has just reached, with the registers
// of that moment: a backdrop colour changed before each slice end shows
// which slice drew which row.
TEST(ColecoFrame, LineRendererDrawsLines0To191AtTheirSliceEnds) {
    machine_power_on();   // display blanked: each line is one backdrop colour
    auto colour_of = [](int line) { return static_cast<uint8_t>(1 + line % 15); };
    for (int call = 1; call <= 193 + 192; ++call) {
        const int next_line = call % COLECO_SLICES_PER_FRAME;
        vdp_write_register(7, next_line < 192 ? colour_of(next_line) : 0);
        coleco_slice_end();
    }
    for (int row = 0; row < FRAME_HEIGHT; ++row) {
        const int line = row < 8 ? 0 : row >= 200 ? 191 : row - 8;
        for (int x = 0; x < FRAME_WIDTH; ++x) {
            ASSERT_EQ(vdp_frame.pixels[row * FRAME_WIDTH + x], colour_of(line)) << "row " << row << " x " << x;
        }
    }
}

TEST(ColecoFrame, FrameEndFlushesSoundAndSetsTheFrameFlag) {
    machine_power_on();
    psg_write(&psg_state, 0x93);   // held back until the frame end
    vdp_read_status();             // clears the frame flag
    for (int call = 1; call < 192; ++call) coleco_slice_end();
    EXPECT_EQ(psg_state.changed, 0x01);
    EXPECT_EQ(mixer_channels[0].volume.load(), 0);
    EXPECT_FALSE(vdp_state.status & VDP_STATUS_FRAME);
    coleco_slice_end();
    EXPECT_EQ(psg_state.changed, 0x00);
    EXPECT_EQ(mixer_channels[0].volume.load(), 192);   // handed to the mixer the reset connected
    EXPECT_NE(psg_state.deferred, 0);
    EXPECT_TRUE(vdp_state.status & VDP_STATUS_FRAME);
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
        machine_power_on();
        coleco_port_write(0xBF, row.r1);
        coleco_port_write(0xBF, 0x81);
        for (uint8_t byte : row.control_writes) coleco_port_write(0xBF, byte);
        if (row.read_status_after) coleco_port_read(0xBF);
        for (int call = 1; call < 192; ++call) ASSERT_EQ(coleco_slice_end(), Z80_VEC_NONE) << call;
        EXPECT_EQ(coleco_slice_end(), row.vector);
        EXPECT_TRUE(vdp_state.status & VDP_STATUS_FRAME);
        EXPECT_EQ(coleco_slice_end(), Z80_VEC_NONE);   // line 0 of the next frame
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
        std::vector<int> runs;   // frames per machine_run_frames call
        int counted;             // the last frame end's interrupt waits for the next run
    };
    const Row rows[] = {
        {"one run of five frames", 0x20, {5}, 4},
        {"five runs of one frame", 0x20, {1, 1, 1, 1, 1}, 4},
        {"interrupt disabled", 0x00, {5}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.situation);
        machine_boot_images(counting_bios(row.r1), {});
        for (int frames : row.runs) {
            machine_run_frames(frames);
            EXPECT_EQ(coleco_state.scanline, 192);   // a run stops at a frame end
        }
        EXPECT_EQ(coleco_mem_read(0x6000), row.counted);
        EXPECT_EQ(coleco_mem_read(0x7C00), row.counted);
    }
}

}  // namespace
