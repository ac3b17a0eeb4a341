// The instruction exercisers of roms/cpu on z80ex, with the mode port
// reading 2: F compared in full, bits 5 and 3 included, and the cases of
// this emulator's own rules (after PROJECT_RULES) left out. What the
// exercisers expect of the undocumented flags, the register copies of
// DDCB and the ED duplicates is then what an independent core that
// follows their published documentation does, not only what ours does.
#include <gtest/gtest.h>
#include <z80ex/z80ex.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint8_t CHK_PORT_REPORT = 0x01;
constexpr uint8_t CHK_PORT_DONE = 0x02;
constexpr uint8_t CHK_PORT_OUT_WANT = 0x03;
constexpr uint8_t CHK_PORT_OUT_GOT = 0x04;
constexpr uint8_t CHK_PORT_IRQ = 0x05;
constexpr uint8_t CHK_PORT_MODE = 0xFF;
constexpr uint8_t CHK_MODE_FULL_FLAGS = 2;
constexpr uint8_t CHK_PASS = 'P';
// Low byte first in each pair: case number (2), a character (1), address (2), value found (2),
// value expected (2).
constexpr size_t CHK_REPORT_BYTES = 9;
constexpr size_t CHK_DONE_BYTES = 3;
// Bounds a program that never sends its done bytes: the loop ends here and the size check after it
// fails, instead of the test hanging.
constexpr long RUN_MAX_TSTATES = 100000000;
// Outside 0 to 255, so any byte written to CHK_PORT_IRQ, 0xFF included, counts as a request.
constexpr int NO_IRQ = -1;

// Each name is both the ROM's file name without its extension and the test's name suffix, so it
// must be unique and hold only letters, digits and underscores.
const char *const EXERCISERS[] = {
    "z80_alu8",  "z80_alu16",    "z80_daa",     "z80_rotate_shift", "z80_bit_ops", "z80_block",
    "z80_index", "z80_index_cb", "z80_ed_misc", "z80_stack_jumps",  "z80_loads",   "z80_timing", "z80_flags53",
};

struct Machine {
    uint8_t memory[65536];
    std::vector<uint8_t> reports, done, wanted, got;
    int irq;
};

Z80EX_BYTE mem_read(Z80EX_CONTEXT *, Z80EX_WORD address, int, void *m) {
    return static_cast<Machine *>(m)->memory[address];
}
void mem_write(Z80EX_CONTEXT *, Z80EX_WORD address, Z80EX_BYTE value, void *m) {
    static_cast<Machine *>(m)->memory[address] = value;
}
// Only the low byte of the 16-bit port address selects a port. Any port but the mode port reads as
// its own number inverted: port 0x10 gives 0xEF.
Z80EX_BYTE port_read(Z80EX_CONTEXT *, Z80EX_WORD port, void *) {
    const uint8_t p = uint8_t(port);
    return p == CHK_PORT_MODE ? CHK_MODE_FULL_FLAGS : uint8_t(p ^ 0xFF);
}
void port_write(Z80EX_CONTEXT *, Z80EX_WORD port, Z80EX_BYTE value, void *m) {
    Machine *machine = static_cast<Machine *>(m);
    switch (uint8_t(port)) {
    case CHK_PORT_REPORT: machine->reports.push_back(value); break;
    case CHK_PORT_DONE: machine->done.push_back(value); break;
    case CHK_PORT_OUT_WANT: machine->wanted.push_back(value); break;
    case CHK_PORT_OUT_GOT: machine->got.push_back(value); break;
    case CHK_PORT_IRQ: machine->irq = value; break;
    default: break;
    }
}
Z80EX_BYTE int_read(Z80EX_CONTEXT *, void *m) {
    const int irq = static_cast<Machine *>(m)->irq;
    return Z80EX_BYTE(irq == NO_IRQ ? 0xFF : irq);
}

class Z80ExercisersOnZ80ex : public ::testing::TestWithParam<const char *> {};

TEST_P(Z80ExercisersOnZ80ex, ReportNoMismatch) {
    const std::string name = GetParam();
    // make_unique zeroes the struct, so memory beyond the end of the ROM image reads 0x00.
    auto machine = std::make_unique<Machine>();
    machine->irq = NO_IRQ;
    const std::string path = std::string(CV_ROM_DIR) + "/" + name + ".rom";
    FILE *f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr) << path;
    const size_t size = std::fread(machine->memory, 1, sizeof machine->memory, f);
    std::fclose(f);
    ASSERT_GT(size, 0u);

    Z80EX_CONTEXT *cpu = z80ex_create(mem_read, machine.get(), mem_write, machine.get(), port_read, machine.get(),
                                      port_write, machine.get(), int_read, machine.get());
    long tstates = 0;
    while (machine->done.size() < CHK_DONE_BYTES && tstates < RUN_MAX_TSTATES) {
        tstates += z80ex_step(cpu);
        // A request waits until the CPU can accept it; another write to the port before then
        // replaces it. It is cleared only after z80ex_int, because int_read takes the bus byte
        // from it during that call.
        if (machine->irq != NO_IRQ && z80ex_int_possible(cpu)) {
            tstates += z80ex_int(cpu);
            machine->irq = NO_IRQ;
        }
    }
    z80ex_destroy(cpu);

    ASSERT_EQ(machine->done.size(), CHK_DONE_BYTES) << name << " did not finish";
    // Steps over whole reports only; leftover bytes at the end are ignored. The case number prints
    // in decimal, since std::hex comes after it: bytes 0x2C 0x01 print as case 300.
    for (size_t at = 0; at + CHK_REPORT_BYTES <= machine->reports.size(); at += CHK_REPORT_BYTES) {
        const uint8_t *r = &machine->reports[at];
        ADD_FAILURE() << name << " case " << (r[0] | r[1] << 8) << ": " << char(r[2]) << " at 0x" << std::hex
                      << (r[3] | r[4] << 8) << " found 0x" << (r[5] | r[6] << 8) << " expected 0x"
                      << (r[7] | r[8] << 8);
    }
    // Compares values, order and count, so a missing or extra OUT fails too. Being an EXPECT, it
    // still lets the verdict byte be checked.
    EXPECT_EQ(machine->got, machine->wanted) << name << ": OUT bytes";
    EXPECT_EQ(machine->done[0], CHK_PASS) << name;
}

INSTANTIATE_TEST_SUITE_P(Exercisers, Z80ExercisersOnZ80ex, ::testing::ValuesIn(EXERCISERS),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

}  // namespace
