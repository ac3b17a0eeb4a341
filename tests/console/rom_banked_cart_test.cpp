// Banked cartridges: the last 16 KB fixed at 0x8000, at 0xC000 the bank
// chosen by the latest read of 0xFFC0-0xFFFF (ColecoBankedBus, the bus the
// machine runs a banked cartridge on). Our 64 KB cartridge
// (roms/test/banked_cart.asm) switches from code in every bank and from
// its fixed bank; hand-made images show the selection rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rom_cart_runner.h"

namespace {

// A banked image whose every byte of bank k is k + 1.
std::vector<uint8_t> banked_image(int banks) {
    std::vector<uint8_t> image(static_cast<size_t>(banks) * COLECO_BANK_SIZE);
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i / COLECO_BANK_SIZE + 1);
    return image;
}

TEST(BankedCart, RunsFromEveryBankAndSwitchesFromThere) {
    MachinePtr owner = rom_boot("banked_cart");
    Machine *machine = owner.get();
    ASSERT_EQ(machine->bank_count, 4);
    harness_run_frames(machine, 30);
    const std::string chain(reinterpret_cast<const char *>(machine->memory + 0x7000));
    EXPECT_EQ(chain, "2012012");
    EXPECT_EQ(rom_ram(machine, 0x7010), 0x55) << "bank 3 at 0xC000 is the fixed bank";
    EXPECT_EQ(machine->bank, 0);
    expect_frame_matches_png(machine, "banked_cart");
}

TEST(BankedCart, ResetShowsBankZero) {
    MachinePtr owner = rom_boot("banked_cart");
    Machine *machine = owner.get();
    harness_run_frames(machine, 30);
    ColecoBankedBus bus{{machine}};
    bus.mem_read(0xFFC2);
    ASSERT_EQ(machine->bank, 2);
    machine_reset(machine);
    EXPECT_EQ(machine->bank, 0);
    EXPECT_EQ(machine->memory[0xC020], '0');
}

struct SelectCase {
    int banks;
    uint16_t address;
    int bank;
};

const SelectCase SELECT_CASES[] = {
    {4, 0xFFC0, 0}, {4, 0xFFC3, 3}, {4, 0xFFC5, 1}, {4, 0xFFFF, 3},
    {8, 0xFFC7, 7}, {8, 0xFFD1, 1}, {64, 0xFFFF, 63}, {64, 0xFFE5, 37},
};

TEST(BankedCart, TopReadsSelectTheBankModuloTheCount) {
    MachinePtr owner = harness_new_machine();
    Machine *machine = owner.get();
    for (const SelectCase &c : SELECT_CASES) {
        SCOPED_TRACE(testing::Message() << c.banks << " banks, read 0x" << std::hex << c.address);
        harness_power_on(machine);
        const std::vector<uint8_t> image = banked_image(c.banks);
        machine_insert_banked_cart(machine, image.data(), image.size());
        ColecoBankedBus bus{{machine}};
        EXPECT_EQ(bus.mem_read(0x8000), c.banks) << "the last bank is fixed";
        EXPECT_EQ(bus.mem_read(0xC000), 1) << "bank 0 first";
        bus.mem_read(c.address);
        EXPECT_EQ(machine->bank, c.bank);
        EXPECT_EQ(bus.mem_read(0xC000), c.bank + 1);
        EXPECT_EQ(bus.mem_read(0xFFBF), c.bank + 1);
        EXPECT_EQ(bus.mem_read(0xBFFF), c.banks);
        bus.mem_read(0xFFBF);   // below the selecting range
        bus.mem_write(0xFFC1, 0);   // writes select nothing and change nothing
        EXPECT_EQ(machine->bank, c.bank);
        EXPECT_EQ(bus.mem_read(0xC000), c.bank + 1);
    }
}

// A plain cartridge has nothing to select: its top bytes read as they are,
// even on the banked bus.
TEST(BankedCart, PlainCartridgeIgnoresTopReads) {
    MachinePtr owner = harness_new_machine();
    Machine *machine = owner.get();
    harness_power_on(machine);
    const std::vector<uint8_t> banked = banked_image(4);
    machine_insert_banked_cart(machine, banked.data(), banked.size());
    std::vector<uint8_t> plain(COLECO_CART_SIZE, 0x42);
    machine_insert_cart(machine, plain.data(), plain.size());
    ColecoBankedBus bus{{machine}};
    EXPECT_EQ(bus.mem_read(0xFFC2), 0x42);
    EXPECT_EQ(machine->bank_count, 0);
    EXPECT_EQ(bus.mem_read(0xC000), 0x42);
    machine_reset(machine);
    EXPECT_EQ(bus.mem_read(0xC000), 0x42);
}

}  // namespace
