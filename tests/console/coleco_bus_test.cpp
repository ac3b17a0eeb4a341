// The console's memory map, port map and controller ports.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/machine.h"
#include "core/psg.h"
#include "core/vdp.h"
#include "machine_harness.h"

namespace {

// The fixture has the name of the bus it tests; the core's bus is ::ColecoBus.
class ColecoBus : public ::testing::Test {
protected:
    // Both images step by an odd number, so neighbouring bytes differ and a read one address off
    // shows: the BIOS starts 0x00, 0x07, the cartridge 0x01, 0x04. A test that loops over rows
    // calls this again to start each row from fresh memory.
    void SetUp() override {
        std::vector<uint8_t> bios(COLECO_BIOS_SIZE);
        std::vector<uint8_t> cart(0x4000);
        for (size_t i = 0; i < bios.size(); ++i) bios[i] = static_cast<uint8_t>(i * 7);
        for (size_t i = 0; i < cart.size(); ++i) cart[i] = static_cast<uint8_t>(i * 3 + 1);
        harness_boot_images(machine.get(), bios, cart);
    }
    std::vector<uint8_t> memory_copy() const {
        return std::vector<uint8_t>(machine->memory, machine->memory + COLECO_MEMORY_SIZE);
    }
    // Must stay declared before the bus, whose initializer takes this pointer.
    MachinePtr machine = harness_new_machine();
    ::ColecoBus bus{machine.get()};
};

// The machine's memory array itself holds all eight 1 KB copies, so one write has to store eight
// bytes. For 0x7FFF the first copy is 0x63FF, and 0x63FF + 7 * 0x400 is 0x7FFF again.
TEST_F(ColecoBus, RamWriteIsSeenAtAllEightMirrors) {
    struct Row {
        uint16_t address;
        uint16_t first_mirror;   // the same cell in the 0x6000 copy
    };
    const Row rows[] = {
        {0x6123, 0x6123},
        {0x7D23, 0x6123},
        {0x6000, 0x6000},   // first byte of RAM
        {0x7FFF, 0x63FF},   // last byte of the last mirror
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.address);
        SetUp();
        // Copied before the write and patched by hand, so the comparison below covers the whole 64
        // KB and not just the mirrors.
        std::vector<uint8_t> expected = memory_copy();
        for (int k = 0; k < 8; ++k) expected[row.first_mirror + k * 0x400] = 0x5A;
        bus.mem_write(row.address, 0x5A);
        for (int k = 0; k < 8; ++k) EXPECT_EQ(bus.mem_read(row.first_mirror + k * 0x400), 0x5A) << k;
        EXPECT_TRUE(memory_copy() == expected) << "a byte outside the eight mirrors changed";
    }
}

TEST_F(ColecoBus, WritesOutsideRamChangeNothing) {
    const uint16_t addresses[] = {0x0000, 0x1000, 0x1FFF, 0x2000, 0x5FFF, 0x8000, 0xC000, 0xFFFF};
    const std::vector<uint8_t> before = memory_copy();
    for (uint16_t address : addresses) bus.mem_write(address, 0x00);
    EXPECT_TRUE(memory_copy() == before);
}

TEST_F(ColecoBus, ReadsGiveBiosNothingAndCartridge) {
    EXPECT_EQ(bus.mem_read(0x0000), 0x00);
    EXPECT_EQ(bus.mem_read(0x1FFF), static_cast<uint8_t>(0x1FFF * 7));
    // ASSERT rather than EXPECT ends the test at the first wrong byte instead of reporting up to
    // 16384 of them.
    for (uint32_t a = 0x2000; a <= 0x5FFF; ++a) ASSERT_EQ(bus.mem_read(static_cast<uint16_t>(a)), 0xFF) << a;
    EXPECT_EQ(bus.mem_read(0x8000), 0x01);
    // 0x3FFF * 3 + 1 is 0xBFFE, cut to 0xFE: the last byte of the image, and different from the
    // 0xFF read just past it.
    EXPECT_EQ(bus.mem_read(0xBFFF), static_cast<uint8_t>(0x3FFF * 3 + 1));
    EXPECT_EQ(bus.mem_read(0xC000), 0xFF);   // past the end of a 16 KB cartridge
}

// Which part of the console answered a port access.
enum PortTarget { OPEN_BUS, NOTHING, VDP_DATA, VDP_STATUS, VDP_CONTROL, CONTROLLER_1, CONTROLLER_2,
                  KEYPAD_MODE, JOYSTICK_MODE, SOUND };

// A run of ports, both ends included, that decode alike except for bit 0.
struct PortBlock {
    int first, last;
    PortTarget read_even, read_odd;     // by bit 0 of the port
    PortTarget write_even, write_odd;
};

// The console's port map, block by block.
const PortBlock PORT_MAP[] = {
    {0x00, 0x7F, OPEN_BUS, OPEN_BUS, NOTHING, NOTHING},
    {0x80, 0x9F, OPEN_BUS, OPEN_BUS, KEYPAD_MODE, KEYPAD_MODE},
    {0xA0, 0xBF, VDP_DATA, VDP_STATUS, VDP_DATA, VDP_CONTROL},
    {0xC0, 0xDF, OPEN_BUS, OPEN_BUS, JOYSTICK_MODE, JOYSTICK_MODE},
    {0xE0, 0xFF, CONTROLLER_1, CONTROLLER_1, SOUND, SOUND},   // bit 1 of the port picks controller 2
};

// Sets every device to a state in which each can be told apart, reads the
// port and says who answered.
PortTarget probe_read(Machine *machine, uint8_t port) {
    // The five possible answers, 0x42, 0x9F, 0x7D, 0x7A and 0xFF, all differ. The state is set
    // anew on each call because a read can change it.
    VdpState &vdp = machine->vdp;
    vdp.vram[0x0123] = 0x42;
    vdp.read_address = 0x0123;
    vdp.read_ahead = 0x42;   // fetched from there
    vdp.status = 0x9F;
    // Half a control pair is pending, so the status read's reset of it to 1 can be seen.
    vdp.expect_first_byte = 0;
    machine->joystick_mode = 0;
    machine->controller[0] = 0xFFF1;   // digit 1: keypad code 13, reads 0x7D
    machine->controller[1] = 0xFFF0;   // digit 0: keypad code 10, reads 0x7A
    ::ColecoBus bus{machine};
    const uint8_t value = bus.port_read(port);
    // The value alone is not enough: a data read must also move the address on by one, and a
    // status read must clear the top three status bits (0x9F to 0x1F).
    if (value == 0x42 && vdp.read_address == 0x0124) return VDP_DATA;
    if (value == 0x9F && vdp.status == 0x1F && vdp.expect_first_byte == 1) return VDP_STATUS;
    if (value == 0x7D) return CONTROLLER_1;
    if (value == 0x7A) return CONTROLLER_2;
    if (value == 0xFF && vdp.read_address == 0x0123 && vdp.status == 0x9F) return OPEN_BUS;
    // No read column of PORT_MAP holds NOTHING, so an answer that fits no device fails the test.
    return NOTHING;
}

// Powers the machine on first, so that no byte, volume or half pair left by the last probe is
// taken for this one's effect, then writes once and looks for what changed.
PortTarget probe_write(Machine *machine, uint8_t port, uint8_t joystick_mode) {
    harness_power_on(machine);
    VdpState &vdp = machine->vdp;
    machine->joystick_mode = joystick_mode;
    vdp.write_address = 0x0200;
    const std::vector<uint8_t> vram_before(vdp.vram, vdp.vram + VDP_VRAM_SIZE);
    const PsgState psg_before = machine->psg;
    ::ColecoBus bus{machine};
    bus.port_write(port, 0x93);   // to the sound chip: channel 0 attenuation 3
    const bool vram_same = std::memcmp(vram_before.data(), vdp.vram, VDP_VRAM_SIZE) == 0;
    const bool psg_same = std::memcmp(&psg_before, &machine->psg, sizeof machine->psg) == 0;
    if (!vram_same && vdp.vram[0x0200] == 0x93 && vdp.write_address == 0x0201) return VDP_DATA;
    // The control port keeps the first byte of a pair and waits for the second, which leaves video
    // memory as it was.
    if (vdp.expect_first_byte == 0 && vdp.first_byte == 0x93) return VDP_CONTROL;
    // Attenuation 3 is stored as volume (15 - 3) * 16 = 192.
    if (!psg_same && machine->psg.volume[0] == 192) return SOUND;
    // A mode write shows only as a change, so a port that selects the mode already set falls
    // through to NOTHING.
    if (joystick_mode == 1 && machine->joystick_mode == 0) return KEYPAD_MODE;
    if (joystick_mode == 0 && machine->joystick_mode == 1) return JOYSTICK_MODE;
    // OPEN_BUS stands here for an unexpected change: no write column of PORT_MAP holds it, so it
    // cannot match.
    return vram_same && psg_same ? NOTHING : OPEN_BUS;
}

TEST_F(ColecoBus, PortDecodingOverAllPorts) {
    for (const PortBlock &block : PORT_MAP) {
        for (int port = block.first; port <= block.last; ++port) {
            SCOPED_TRACE(port);
            const bool odd = port & 1;
            PortTarget read = odd ? block.read_odd : block.read_even;
            // PORT_MAP splits blocks by bit 0 only, so bit 1 is applied here: 0xE0 and 0xE1 are
            // controller 1, 0xE2 and 0xE3 controller 2.
            if (read == CONTROLLER_1 && (port & 2)) read = CONTROLLER_2;
            EXPECT_EQ(probe_read(machine.get(), static_cast<uint8_t>(port)), read);
            const PortTarget write = odd ? block.write_odd : block.write_even;
            // Each mode port is probed from the other mode, so the switch shows.
            const PortTarget from_joystick = probe_write(machine.get(), static_cast<uint8_t>(port), 1);
            const PortTarget from_keypad = probe_write(machine.get(), static_cast<uint8_t>(port), 0);
            if (write == KEYPAD_MODE) {
                EXPECT_EQ(from_joystick, KEYPAD_MODE);
                EXPECT_EQ(from_keypad, NOTHING);
            } else if (write == JOYSTICK_MODE) {
                EXPECT_EQ(from_keypad, JOYSTICK_MODE);
                EXPECT_EQ(from_joystick, NOTHING);
            } else {
                // Outside the two mode blocks the joystick mode must make no difference to who
                // takes the write.
                EXPECT_EQ(from_joystick, write);
                EXPECT_EQ(from_keypad, write);
            }
        }
    }
}

// Controller words (active low) and what each half reads on port 0xFC.
struct ControllerRow {
    // In these rows the joystick half is the word's high byte without bit 7: 0xB6F5 gives 0x36.
    // The keypad half takes FIRE1 from bit 6 and turns the low four bits into a pin code, so digit
    // 5 reads 0x73.
    const char *held;
    ControllerState word;
    uint8_t keypad_half;
    uint8_t joystick_half;
};

const ControllerRow CONTROLLER_ROWS[] = {
    {"nothing", 0xFFFF, 0x7F, 0x7F},
    {"digit 1", 0xFFF1, 0x7D, 0x7F},
    {"digit 0", 0xFFF0, 0x7A, 0x7F},
    {"digit 9", 0xFFF9, 0x7B, 0x7F},
    {"* (pins 2 and 4)", 0xFFFA, 0x79, 0x7F},
    {"# (pins 1 and 3)", 0xFFFB, 0x76, 0x7F},
    {"USER1", 0xFFFC, 0x78, 0x7F},
    {"FIRE1", 0xFFBF, 0x3F, 0x7F},
    {"FIRE2", 0xBFFF, 0x7F, 0x3F},
    {"up", 0xFEFF, 0x7F, 0x7E},
    {"right", 0xFDFF, 0x7F, 0x7D},
    {"down", 0xFBFF, 0x7F, 0x7B},
    {"left", 0xF7FF, 0x7F, 0x77},
    {"up, left, FIRE2 and digit 5", 0xB6F5, 0x73, 0x36},
};

TEST_F(ColecoBus, ControllerHalves) {
    for (const ControllerRow &row : CONTROLLER_ROWS) {
        SCOPED_TRACE(row.held);
        machine->controller[0] = row.word;
        // The port written picks the half, not the byte: 0 here and 0x93 in probe_write both
        // switch the mode. Each row sets both modes itself, so no row depends on the one before.
        bus.port_write(0x80, 0);
        EXPECT_EQ(bus.port_read(0xFC), row.keypad_half);
        bus.port_write(0xC0, 0);
        EXPECT_EQ(bus.port_read(0xFC), row.joystick_half);
    }
}

TEST_F(ColecoBus, PortBitOneSelectsTheSecondController) {
    machine->controller[0] = 0xFEFF;   // controller 1: up
    machine->controller[1] = 0xF7FF;   // controller 2: left
    bus.port_write(0xC0, 0);
    // The two words differ, so a swapped controller shows on every port of the block.
    for (int port = 0xE0; port <= 0xFF; ++port) {
        EXPECT_EQ(bus.port_read(static_cast<uint8_t>(port)), (port & 2) ? 0x77 : 0x7E) << port;
    }
}

}  // namespace
