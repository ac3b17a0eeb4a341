// Console reset: what it sets and what it keeps.
#include <gtest/gtest.h>

#include <cstring>

#include "core/machine.h"
#include "core/psg.h"
#include "core/vdp.h"
#include "core/z80.h"
#include "machine_harness.h"
#include "sound_log.h"

namespace {

TEST(ColecoReset, SetsThePowerOnStateAndKeepsMemoryAndVram) {
    SoundLog sound;
    MachinePtr owner = harness_new_machine();
    Machine *machine = owner.get();
    harness_power_on(machine, sound_log_sink(&sound));
    ColecoBus bus{machine};
    const VdpState &vdp = machine->vdp;
    const PsgState &psg = machine->psg;
    Z80State &cpu = machine->cpu;
    // A console in the middle of a game.
    bus.mem_write(0x6010, 0x33);
    machine_poke(machine, 0x8000, 0x55);
    bus.port_write(0xBF, 0x00);
    bus.port_write(0xBF, 0x42);          // write address 0x0200
    bus.port_write(0xBE, 0x77);          // VRAM[0x0200], write address 0x0201
    for (int r = 0; r < 8; ++r) {
        bus.port_write(0xBF, static_cast<uint8_t>(0xE1 + r));
        bus.port_write(0xBF, static_cast<uint8_t>(0x80 | r));
    }
    bus.port_write(0xBF, 0x34);
    bus.port_write(0xBF, 0x12);          // read address 0x1234
    bus.port_write(0xBF, 0x5A);          // half a pair: held first byte
    bus.port_write(0xC0, 0);             // joystick half
    machine->controller[0] = 0x0000;
    machine->controller[1] = 0x1234;
    bus.port_write(0xFF, 0x85);
    bus.port_write(0xFF, 0x12);
    bus.port_write(0xFF, 0x90);
    bus.port_write(0xFF, 0xE6);          // noise rate 2
    machine->scanline = 50;              // half way down the picture
    cpu.pc.w = 0x1234;
    cpu.sp.w = 0x6100;
    cpu.af.w = 0xFFFF;
    cpu.int_flags = INT_IFF1 | INT_IM1 | INT_HALTED;
    cpu.cycles_per_slice = 233;
    cpu.cycles_left = -5;

    machine_reset(machine);

    const uint8_t reset_regs[8] = {0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    for (int r = 0; r < 8; ++r) EXPECT_EQ(vdp.reg[r], reset_regs[r]) << "R" << r;
    EXPECT_EQ(vdp.status, 0x9F);
    EXPECT_EQ(machine->joystick_mode, 0);
    EXPECT_EQ(vdp.expect_first_byte, 1);
    EXPECT_EQ(vdp.backdrop_colour, 0);
    EXPECT_EQ(vdp.text_colour, 0);
    EXPECT_EQ(vdp.mode, VDP_MODE_TEXT);
    EXPECT_EQ(machine->scanline, 0);
    EXPECT_EQ(vdp.name_table, 0u);
    EXPECT_EQ(vdp.colour_table, 0u);
    EXPECT_EQ(vdp.pattern_table, 0u);
    EXPECT_EQ(vdp.sprite_attribute_table, 0u);
    EXPECT_EQ(vdp.sprite_pattern_table, 0u);
    EXPECT_EQ(machine->controller[0], 0xFFFF);
    EXPECT_EQ(machine->controller[1], 0xFFFF);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(psg.frequency[n], 0) << n;
        EXPECT_EQ(psg.volume[n], 0) << n;
    }
    EXPECT_EQ(psg.latch, 0);
    EXPECT_EQ(psg.noise_mode, 0);
    EXPECT_EQ(psg.changed, 0);
    EXPECT_NE(psg.deferred, 0);       // the running console batches sound per frame
    // The sound still goes to the sink of the description: the next frame's
    // changes reach it at the flush.
    EXPECT_EQ(machine->sound.channel, &sound_log_channel);
    EXPECT_EQ(machine->sound.context, &sound);
    sound.clear();
    bus.port_write(0xFF, 0x93);
    machine_flush_sound(machine);
    EXPECT_EQ(sound, (SoundLog{{0, 0, 192}}));
    EXPECT_EQ(cpu.pc.w, 0x0000);
    EXPECT_EQ(cpu.sp.w, 0xF000);
    EXPECT_EQ(cpu.af.w, 0x0000);
    EXPECT_EQ(cpu.int_flags, 0);
    EXPECT_EQ(cpu.cycles_left, 233);

    // Kept: memory, VRAM, the VRAM addresses and the held control byte.
    EXPECT_EQ(bus.mem_read(0x7C10), 0x33);
    EXPECT_EQ(bus.mem_read(0x8000), 0x55);
    EXPECT_EQ(vdp.vram[0x0200], 0x77);
    EXPECT_EQ(vdp.write_address, 0x0201);
    EXPECT_EQ(vdp.read_address, 0x1234);
    EXPECT_EQ(vdp.first_byte, 0x5A);
}

// A reset between frames, as the program makes it after a frame has run:
// the frame end that is due still comes first, and the first slice end
// after the reset draws line 1, not line 0.
TEST(ColecoReset, NextSliceEndDrawsLineOne) {
    constexpr uint8_t UNDRAWN = 0xEE;
    MachinePtr owner = harness_new_machine();
    Machine *machine = owner.get();
    harness_boot_images(machine, {0x76, 0x18, 0xFD}, {});   // HALT; JR back to it
    machine_run_frame(machine);
    machine_reset(machine);
    EXPECT_EQ(machine->scanline, 0);
    EXPECT_EQ(machine->frame_end_pending, 1);
    ColecoBus{machine}.port_read(0xBF);   // the reset status has the frame flag: clear it
    ASSERT_FALSE(machine->vdp.status & VDP_STATUS_FRAME);
    std::memset(machine->vdp.frame, UNDRAWN, sizeof machine->vdp.frame);
    machine_run_frame(machine);
    EXPECT_TRUE(machine->vdp.status & VDP_STATUS_FRAME);   // the due frame end came first
    EXPECT_EQ(machine->scanline, 192);
    EXPECT_EQ(machine->frame_end_pending, 1);
    // Line 1 and those below it are drawn, line 0 and the top border (drawn
    // with line 0) are not.
    EXPECT_EQ(machine->vdp.frame[(FRAME_TOP_BORDER + 1) * FRAME_WIDTH], 0);
    EXPECT_EQ(machine->vdp.frame[(FRAME_TOP_BORDER + 191) * FRAME_WIDTH], 0);
    EXPECT_EQ(machine->vdp.frame[FRAME_TOP_BORDER * FRAME_WIDTH], UNDRAWN);
    EXPECT_EQ(machine->vdp.frame[0], UNDRAWN);
}

}  // namespace
