// Console reset: what it sets and what it keeps.
#include <gtest/gtest.h>

#include "frontend/mixer.h"
#include "core/coleco.h"
#include "core/psg.h"
#include "core/vdp.h"
#include "core/z80.h"
#include "core/z80_bus.h"
#include "machine_harness.h"

namespace {

TEST(ColecoReset, SetsThePowerOnStateAndKeepsMemoryAndVram) {
    machine_power_on();
    // A console in the middle of a game.
    coleco_mem_write(0x6010, 0x33);
    coleco_state.memory[0x8000] = 0x55;
    coleco_port_write(0xBF, 0x00);
    coleco_port_write(0xBF, 0x42);          // write address 0x0200
    coleco_port_write(0xBE, 0x77);          // VRAM[0x0200], write address 0x0201
    for (int r = 0; r < 8; ++r) {
        coleco_port_write(0xBF, static_cast<uint8_t>(0xE1 + r));
        coleco_port_write(0xBF, static_cast<uint8_t>(0x80 | r));
    }
    coleco_port_write(0xBF, 0x34);
    coleco_port_write(0xBF, 0x12);          // read address 0x1234
    coleco_port_write(0xBF, 0x5A);          // half a pair: held first byte
    coleco_port_write(0xC0, 0);             // joystick half
    coleco_state.controller[0] = 0x0000;
    coleco_state.controller[1] = 0x1234;
    psg_write(&psg_state, 0x85);
    psg_write(&psg_state, 0x12);
    psg_write(&psg_state, 0x90);
    psg_write(&psg_state, 0xE6);            // noise rate 2
    psg_sink = nullptr;                     // as a test of the chip alone may leave it
    for (int call = 0; call < 50; ++call) coleco_slice_end();
    z80_state.pc.w = 0x1234;
    z80_state.sp.w = 0x6100;
    z80_state.af.w = 0xFFFF;
    z80_state.int_flags = INT_IFF1 | INT_IM1 | INT_HALTED;
    z80_state.cycles_per_slice = 233;
    z80_state.cycles_left = -5;

    coleco_reset();

    const uint8_t reset_regs[8] = {0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    for (int r = 0; r < 8; ++r) EXPECT_EQ(vdp_state.reg[r], reset_regs[r]) << "R" << r;
    EXPECT_EQ(vdp_state.status, 0x9F);
    EXPECT_EQ(coleco_state.joystick_mode, 0);
    EXPECT_EQ(vdp_state.expect_first_byte, 1);
    EXPECT_EQ(vdp_state.backdrop_colour, 0);
    EXPECT_EQ(vdp_state.text_colour, 0);
    EXPECT_EQ(vdp_state.mode, VDP_MODE_TEXT);
    EXPECT_EQ(coleco_state.scanline, 0);
    EXPECT_EQ(vdp_state.name_table, 0u);
    EXPECT_EQ(vdp_state.colour_table, 0u);
    EXPECT_EQ(vdp_state.pattern_table, 0u);
    EXPECT_EQ(vdp_state.sprite_attribute_table, 0u);
    EXPECT_EQ(vdp_state.sprite_pattern_table, 0u);
    EXPECT_EQ(coleco_state.controller[0], 0xFFFF);
    EXPECT_EQ(coleco_state.controller[1], 0xFFFF);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(psg_state.frequency[n], 0) << n;
        EXPECT_EQ(psg_state.volume[n], 0) << n;
    }
    EXPECT_EQ(psg_state.latch, 0);
    EXPECT_EQ(psg_state.noise_mode, 0);
    EXPECT_EQ(psg_state.changed, 0);
    EXPECT_NE(psg_state.deferred, 0);       // the running console batches sound per frame
    EXPECT_EQ(psg_sink, &mixer_set_channel);   // the sound goes to the mixer, whatever was there before
    EXPECT_EQ(z80_state.pc.w, 0x0000);
    EXPECT_EQ(z80_state.sp.w, 0xF000);
    EXPECT_EQ(z80_state.af.w, 0x0000);
    EXPECT_EQ(z80_state.int_flags, 0);
    EXPECT_EQ(z80_state.cycles_left, 233);

    // Kept: memory, VRAM, the VRAM addresses and the held control byte.
    EXPECT_EQ(coleco_mem_read(0x7C10), 0x33);
    EXPECT_EQ(coleco_mem_read(0x8000), 0x55);
    EXPECT_EQ(vdp_state.vram[0x0200], 0x77);
    EXPECT_EQ(vdp_state.write_address, 0x0201);
    EXPECT_EQ(vdp_state.read_address, 0x1234);
    EXPECT_EQ(vdp_state.first_byte, 0x5A);
}

TEST(ColecoReset, NextSliceEndDrawsLineOne) {
    machine_power_on();
    for (int call = 0; call < 100; ++call) coleco_slice_end();
    coleco_reset();
    coleco_slice_end();
    EXPECT_EQ(coleco_state.scanline, 1);
}

}  // namespace
