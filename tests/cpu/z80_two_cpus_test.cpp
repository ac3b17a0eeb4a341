// Two CPUs in one process: the core keeps no state of its own, so each CPU
// runs on its own record and its own bus, slices interleaved, and ends with
// its own result, exactly as it would have alone.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "z80_case.h"

using namespace z80t;

namespace {

// Sums the 16 bytes at 0x2000, stores the sum at 0x3000, reads it back from
// there, writes it to port 0x10 and halts. The NMI handler counts in C.
const std::vector<MemValue> SUM_PROGRAM = {
    {0x0000, 0x21}, {0x0001, 0x00}, {0x0002, 0x20},  // LD HL,0x2000
    {0x0003, 0x06}, {0x0004, 0x10},                  // LD B,16
    {0x0005, 0xAF},                                  // XOR A
    {0x0006, 0x86},                                  // loop: ADD A,(HL)
    {0x0007, 0x23},                                  // INC HL
    {0x0008, 0x10}, {0x0009, 0xFC},                  // DJNZ loop
    {0x000A, 0x32}, {0x000B, 0x00}, {0x000C, 0x30},  // LD (0x3000),A
    {0x000D, 0x3A}, {0x000E, 0x00}, {0x000F, 0x30},  // LD A,(0x3000)
    {0x0010, 0xD3}, {0x0011, 0x10},                  // OUT (0x10),A
    {0x0012, 0x76},                                  // HALT
    {0x0066, 0x0C},                                  // NMI: INC C
    {0x0067, 0xED}, {0x0068, 0x45},                  // RETN
};
constexpr uint16_t SUM_DATA = 0x2000;
constexpr uint16_t SUM_RESULT = 0x3000;
constexpr uint8_t SUM_PORT = 0x10;

// A second kind of bus: read-only memory below 0x8000, as a cartridge
// would be, RAM above it, ports that read 0xFF and a log of the OUTs.
struct RomBus {
    uint8_t memory[65536];
    std::vector<TestPortWrite> port_writes;

    uint8_t mem_read(uint16_t address) { return memory[address]; }
    void mem_write(uint16_t address, uint8_t value) {
        if (address >= 0x8000) memory[address] = value;
    }
    uint8_t port_read(uint8_t) { return 0xFF; }
    void port_write(uint8_t port, uint8_t value) { port_writes.push_back({port, value}); }
};

// One CPU with its bus and its own slice end: a fixed budget, and an NMI
// at one chosen slice end (0 for none).
template <class Bus>
struct Side {
    Z80State cpu;
    Bus *bus;
    int slices;
    int nmi_slice;
};

template <class Bus>
void side_start(Side<Bus> &side, Bus *bus, const std::vector<uint8_t> &data, int budget, int nmi_slice) {
    for (const MemValue &m : SUM_PROGRAM) bus->memory[m.address] = m.value;
    for (std::size_t k = 0; k < data.size(); ++k) bus->memory[SUM_DATA + k] = data[k];
    side.cpu = Z80State{};
    side.cpu.cycles_per_slice = budget;
    z80_reset(&side.cpu);
    side.bus = bus;
    side.slices = 0;
    side.nmi_slice = nmi_slice;
}

// Runs one slice and its slice end; false once the CPU has halted.
template <class Bus>
bool side_slice(Side<Bus> &side) {
    if (side.cpu.int_flags & INT_HALTED) return false;
    z80_run_slice(&side.cpu, *side.bus);
    ++side.slices;
    const uint16_t vector = side.slices == side.nmi_slice ? Z80_VEC_NMI : Z80_VEC_NONE;
    side.cpu.cycles_left = side.cpu.cycles_per_slice;
    if (vector != Z80_VEC_NONE) z80_interrupt(&side.cpu, *side.bus, vector);
    return true;
}

// Far more slices than the program needs with the smallest budget here.
constexpr int SIDE_MAX_SLICES = 1000;

template <class Bus>
void side_run_alone(Side<Bus> &side) {
    while (side.slices < SIDE_MAX_SLICES && side_slice(side)) {}
}

template <class BusA, class BusB>
void run_interleaved(Side<BusA> &a, Side<BusB> &b) {
    for (int k = 0; k < SIDE_MAX_SLICES; ++k) {
        const bool a_running = side_slice(a);
        const bool b_running = side_slice(b);
        if (!a_running && !b_running) return;
    }
}

std::vector<uint8_t> bytes_1_to_16() {
    std::vector<uint8_t> data;
    for (uint8_t v = 1; v <= 16; ++v) data.push_back(v);
    return data;
}

const std::vector<uint8_t> ALL_0X11(16, 0x11);

}  // namespace

// Two test buses with different data, budgets of 7 and 13 cycles, an NMI
// for the second CPU only. Each ends with its own sum, its own NMI count
// and exactly the registers and memory of a run on its own.
TEST(Z80TwoCpus, InterleavedSlicesKeepEachCpuToItsOwnBus) {
    auto alone_a = std::make_unique<TestBus>(), alone_b = std::make_unique<TestBus>();
    auto bus_a = std::make_unique<TestBus>(), bus_b = std::make_unique<TestBus>();
    for (TestBus *bus : {alone_a.get(), alone_b.get(), bus_a.get(), bus_b.get()}) test_bus_reset(*bus);

    Side<TestBus> ref_a{}, ref_b{}, a{}, b{};
    side_start(ref_a, alone_a.get(), bytes_1_to_16(), 7, 0);
    side_start(ref_b, alone_b.get(), ALL_0X11, 13, 3);
    side_run_alone(ref_a);
    side_run_alone(ref_b);

    side_start(a, bus_a.get(), bytes_1_to_16(), 7, 0);
    side_start(b, bus_b.get(), ALL_0X11, 13, 3);
    run_interleaved(a, b);

    ASSERT_TRUE(a.cpu.int_flags & INT_HALTED);
    ASSERT_TRUE(b.cpu.int_flags & INT_HALTED);
    EXPECT_EQ(bus_a->memory[SUM_RESULT], 136);
    EXPECT_EQ(bus_b->memory[SUM_RESULT], uint8_t(16 * 0x11));
    ASSERT_EQ(bus_a->port_writes.size(), 1u);
    EXPECT_EQ(bus_a->port_writes[0].port, SUM_PORT);
    EXPECT_EQ(bus_a->port_writes[0].value, 136);
    ASSERT_EQ(bus_b->port_writes.size(), 1u);
    EXPECT_EQ(bus_b->port_writes[0].port, SUM_PORT);
    EXPECT_EQ(bus_b->port_writes[0].value, uint8_t(16 * 0x11));
    EXPECT_EQ(a.cpu.bc.b.l, 0);  // no NMI for the first CPU
    EXPECT_EQ(b.cpu.bc.b.l, 1);

    EXPECT_GT(a.slices, b.slices);  // the smaller budget needs more slices
    EXPECT_EQ(a.slices, ref_a.slices);
    EXPECT_EQ(b.slices, ref_b.slices);
    {
        SCOPED_TRACE("first CPU against its run alone");
        expect_state(a.cpu, ref_a.cpu);
    }
    {
        SCOPED_TRACE("second CPU against its run alone");
        expect_state(b.cpu, ref_b.cpu);
    }
    EXPECT_EQ(std::memcmp(bus_a->memory, alone_a->memory, sizeof bus_a->memory), 0);
    EXPECT_EQ(std::memcmp(bus_b->memory, alone_b->memory, sizeof bus_b->memory), 0);
}

// The same program on two kinds of bus, each with the core compiled for it:
// on the test bus the stored sum reads back, on the read-only one the store
// is lost and the program writes out the byte that was there.
TEST(Z80TwoCpus, DifferentBusTypesRunSideBySide) {
    auto test = std::make_unique<TestBus>();
    auto rom = std::make_unique<RomBus>();
    test_bus_reset(*test);
    rom->memory[SUM_RESULT] = 0x5A;

    Side<TestBus> a{};
    Side<RomBus> b{};
    side_start(a, test.get(), bytes_1_to_16(), 7, 0);
    side_start(b, rom.get(), bytes_1_to_16(), 13, 3);
    run_interleaved(a, b);

    ASSERT_TRUE(a.cpu.int_flags & INT_HALTED);
    ASSERT_TRUE(b.cpu.int_flags & INT_HALTED);
    EXPECT_EQ(a.cpu.pc.w, 0x0012);
    EXPECT_EQ(b.cpu.pc.w, 0x0012);
    EXPECT_EQ(test->memory[SUM_RESULT], 136);
    EXPECT_EQ(rom->memory[SUM_RESULT], 0x5A);
    ASSERT_EQ(test->port_writes.size(), 1u);
    EXPECT_EQ(test->port_writes[0].value, 136);
    ASSERT_EQ(rom->port_writes.size(), 1u);
    EXPECT_EQ(rom->port_writes[0].port, SUM_PORT);
    EXPECT_EQ(rom->port_writes[0].value, 0x5A);
    EXPECT_EQ(a.cpu.bc.b.l, 0);
    EXPECT_EQ(b.cpu.bc.b.l, 1);
    EXPECT_EQ(b.cpu.sp.w, 0xF000);  // the NMI's return address went to RAM and back
}
