// The Super Game Module: our cartridge (roms/test/sgm_ram_ay.asm) pages its
// RAM and reads back the AY's registers; the bus's paging rules in detail;
// the setting that takes the module out.
#include <gtest/gtest.h>

#include <string>

#include "rom_cart_runner.h"

namespace {

std::string name_row(const Machine *machine, int row, int from, int count) {
    const uint8_t *names = machine->vdp.vram + 0x1800 + row * 32 + from;
    return std::string(names, names + count);
}

TEST(SuperGameModule, CartridgePagesRamAndReadsBackTheSoundChip) {
    MachinePtr owner = rom_boot("sgm_ram_ay");
    Machine *machine = owner.get();
    machine_set_sgm(machine, 1);
    harness_run_frames(machine, 30);
    EXPECT_EQ(name_row(machine, 6, 8, 16), std::string(16, 'P'));
    EXPECT_EQ(rom_ram(machine, 0x7000), 1);
    expect_frame_matches_png(machine, "sgm_ram_ay");
}

// Without the module its ports are not wired: RAM stays unmapped and the
// read port is open bus.
TEST(SuperGameModule, TakenOutTheCartridgeSeesNoModule) {
    MachinePtr owner = rom_boot("sgm_ram_ay");
    Machine *machine = owner.get();
    machine_set_sgm(machine, 1);
    machine_set_sgm(machine, 0);
    harness_run_frames(machine, 30);
    const std::string row = name_row(machine, 6, 8, 16);
    EXPECT_EQ(row.substr(0, 1), "P") << "0x2000 is empty";
    // 0x2000 and 0x5FFF hold nothing, 0x6000 is the mirror of 0x6400 (the
    // last byte written there is read at both).
    EXPECT_EQ(row.substr(1, 4), "FFFP") << "no RAM at 0x2000-0x7FFF";
    EXPECT_EQ(row.substr(15, 1), "F") << "port B reads nothing back";
    EXPECT_NE(name_row(machine, 8, 11, 10), "ALL PASSED");
    ColecoBus bus{machine};
    EXPECT_EQ(bus.port_read(0x52), 0xFF);
}

class SgmBus : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<uint8_t> bios(COLECO_BIOS_SIZE, 0xB1);
        std::vector<uint8_t> cart(COLECO_CART_SIZE, 0xCA);
        harness_boot_images(machine, bios, cart);
        machine_set_sgm(machine, 1);
    }
    MachinePtr owner = harness_new_machine();
    Machine *machine = owner.get();
    ColecoBus bus{machine};
};

TEST_F(SgmBus, UpperRamCoversTheConsoleRamAndGivesItBack) {
    bus.mem_write(0x6123, 0x5A);
    bus.port_write(0x53, 0x01);
    EXPECT_EQ(bus.mem_read(0x2000), 0xFF) << "module RAM is 0xFF at power-on";
    EXPECT_EQ(bus.mem_read(0x6123), 0xFF);
    bus.mem_write(0x6123, 0x01);
    bus.mem_write(0x6523, 0x02);
    bus.mem_write(0x3456, 0x03);
    EXPECT_EQ(bus.mem_read(0x6123), 0x01);
    EXPECT_EQ(bus.mem_read(0x6523), 0x02);
    EXPECT_EQ(bus.mem_read(0x3456), 0x03);
    bus.mem_write(0x8000, 0x00);
    bus.mem_write(0x1000, 0x00);
    EXPECT_EQ(bus.mem_read(0x8000), 0xCA) << "the cartridge stays read-only";
    EXPECT_EQ(bus.mem_read(0x1000), 0xB1) << "the BIOS too";
    bus.port_write(0x53, 0xFE);   // bit 0 clear
    for (uint16_t mirror = 0x6123; mirror < 0x8000; mirror += 0x400) EXPECT_EQ(bus.mem_read(mirror), 0x5A);
    EXPECT_EQ(bus.mem_read(0x3456), 0xFF);
    bus.port_write(0x53, 0x01);
    EXPECT_EQ(bus.mem_read(0x3456), 0x03);
    EXPECT_EQ(bus.mem_read(0x6523), 0x02);
}

TEST_F(SgmBus, LowerRamCoversTheBiosWhileBitOneIsClear) {
    bus.port_write(0x7F, 0x0D);
    EXPECT_EQ(bus.mem_read(0x0000), 0xFF);
    bus.mem_write(0x0000, 0x12);
    bus.mem_write(0x1FFF, 0x34);
    bus.mem_write(0x2000, 0x56);   // beyond the lower 8 KB: still nothing there
    EXPECT_EQ(bus.mem_read(0x0000), 0x12);
    EXPECT_EQ(bus.mem_read(0x1FFF), 0x34);
    EXPECT_EQ(bus.mem_read(0x2000), 0xFF);
    bus.port_write(0x7F, 0x0F);
    EXPECT_EQ(bus.mem_read(0x0000), 0xB1);
    EXPECT_EQ(bus.mem_read(0x1FFF), 0xB1);
    bus.port_write(0x7F, 0x00);
    EXPECT_EQ(bus.mem_read(0x1FFF), 0x34);
}

TEST_F(SgmBus, ResetUnmapsBothAndKeepsTheirBytes) {
    bus.port_write(0x53, 0x01);
    bus.port_write(0x7F, 0x00);
    bus.mem_write(0x0010, 0x77);
    bus.mem_write(0x4000, 0x88);
    machine_reset(machine);
    EXPECT_EQ(machine->sgm_map, 0);
    EXPECT_EQ(bus.mem_read(0x0010), 0xB1);
    EXPECT_EQ(bus.mem_read(0x4000), 0xFF);
    bus.port_write(0x53, 0x01);
    bus.port_write(0x7F, 0x00);
    EXPECT_EQ(bus.mem_read(0x0010), 0x77);
    EXPECT_EQ(bus.mem_read(0x4000), 0x88);
}

// Register read-back: the bits each register has; a select of 16 or more
// names no register.
struct AyCase {
    uint8_t reg;
    uint8_t written;
    uint8_t read;
};

const AyCase AY_CASES[] = {
    {0, 0xFF, 0xFF}, {1, 0xFF, 0x0F}, {2, 0xA5, 0xA5}, {3, 0xF3, 0x03}, {4, 0x5A, 0x5A}, {5, 0xFF, 0x0F},
    {6, 0xFF, 0x1F}, {7, 0x3F, 0x3F}, {8, 0xEF, 0x0F}, {9, 0xFF, 0x1F}, {10, 0x10, 0x10}, {11, 0x12, 0x12},
    {12, 0x34, 0x34}, {13, 0xFF, 0x0F}, {14, 0x55, 0xFF}, {15, 0x66, 0xFF},
};

TEST_F(SgmBus, SoundChipRegistersReadBack) {
    for (const AyCase &c : AY_CASES) {
        bus.port_write(0x50, c.reg);
        bus.port_write(0x51, c.written);
    }
    for (const AyCase &c : AY_CASES) {
        SCOPED_TRACE(testing::Message() << "register " << int(c.reg));
        bus.port_write(0x50, c.reg);
        EXPECT_EQ(bus.port_read(0x52), c.read);
    }
    bus.port_write(0x50, 7);
    bus.port_write(0x51, 0xC0);   // both ports to output: they read what was written
    bus.port_write(0x50, 14);
    bus.port_write(0x51, 0x55);
    EXPECT_EQ(bus.port_read(0x52), 0x55);
    bus.port_write(0x50, 0x10);
    bus.port_write(0x51, 0x99);
    EXPECT_EQ(bus.port_read(0x52), 0xFF);
    machine_reset(machine);
    bus.port_write(0x50, 2);
    EXPECT_EQ(bus.port_read(0x52), 0x00) << "reset clears the registers";
}

}  // namespace
