/*
 * Runs one-instruction cases on the shared test_bus and test_cpu and compares the machine
 * afterwards with a predicted one. run_case builds the starting state, copies CPU and memory,
 * edits the copies with what the case expects, and only then steps the CPU, so a change the case
 * does not name shows up as a difference. The record goes through expect_state, memory through
 * expect_memory, and port traffic through the logs of the bus. Tests that run whole slices use
 * prepare_cpu and poke directly and must call test_bus_reset first, because prepare_cpu touches
 * the CPU alone.
 */
#include "z80_case.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace z80t {

namespace {

// Each getter widens its field to unsigned, so one loop can compare fields of different widths.
// is_signed marks the cycle counters, which can be negative.
struct FieldView {
    const char *name;
    unsigned (*get)(const Z80State &s);
    bool is_signed = false;
};

// Every field of the record a case can observe, for the comparison.
const FieldView FIELDS[] = {
    {"AF", [](const Z80State &s) -> unsigned { return s.af.w; }},
    {"BC", [](const Z80State &s) -> unsigned { return s.bc.w; }},
    {"DE", [](const Z80State &s) -> unsigned { return s.de.w; }},
    {"HL", [](const Z80State &s) -> unsigned { return s.hl.w; }},
    {"IX", [](const Z80State &s) -> unsigned { return s.ix.w; }},
    {"IY", [](const Z80State &s) -> unsigned { return s.iy.w; }},
    {"SP", [](const Z80State &s) -> unsigned { return s.sp.w; }},
    {"PC", [](const Z80State &s) -> unsigned { return s.pc.w; }},
    {"AF'", [](const Z80State &s) -> unsigned { return s.af2.w; }},
    {"BC'", [](const Z80State &s) -> unsigned { return s.bc2.w; }},
    {"DE'", [](const Z80State &s) -> unsigned { return s.de2.w; }},
    {"HL'", [](const Z80State &s) -> unsigned { return s.hl2.w; }},
    {"I", [](const Z80State &s) -> unsigned { return s.i; }},
    {"R", [](const Z80State &s) -> unsigned { return s.r; }},
    {"int_flags", [](const Z80State &s) -> unsigned { return s.int_flags; }},
    {"cycles_left", [](const Z80State &s) -> unsigned { return unsigned(s.cycles_left); }, true},
    {"cycles_saved", [](const Z80State &s) -> unsigned { return unsigned(s.cycles_saved); }, true},
    {"pending_vector", [](const Z80State &s) -> unsigned { return s.pending_vector; }},
    {"auto_clear_request", [](const Z80State &s) -> unsigned { return s.auto_clear_request; }},
    {"reserved_flag", [](const Z80State &s) -> unsigned { return s.reserved_flag; }},
    {"cycles_per_slice", [](const Z80State &s) -> unsigned { return unsigned(s.cycles_per_slice); }, true},
};

// The buffer has room for 0x, the eight digits of a 32-bit value and the terminating zero.
std::string hex(unsigned v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", v);
    return text;
}

}  // namespace

void expect_state(const Z80State &actual, const Z80State &expected) {
    for (const FieldView &field : FIELDS) {
        const unsigned a = field.get(actual), e = field.get(expected);
        // Converting back to int makes an overrun budget print as -12 instead of 4294967284.
        if (field.is_signed)
            EXPECT_EQ(int(a), int(e)) << field.name;
        else
            EXPECT_EQ(a, e) << field.name << " is " << hex(a) << ", expected " << hex(e);
    }
    // The reserved bytes of the saved record stay 0.
    for (const Z80Pair *pair : {&actual.af, &actual.bc, &actual.de, &actual.hl, &actual.ix, &actual.iy,
                                &actual.pc, &actual.sp, &actual.af2, &actual.bc2, &actual.de2, &actual.hl2})
        EXPECT_EQ(pair->reserved, 0);
}

namespace {

// Indexes `expected` without a check, so it must hold 65536 bytes. Reporting ends after eight
// differences, which keeps a runaway block copy from flooding the log.
void expect_memory(const std::vector<uint8_t> &expected) {
    int reported = 0;
    for (unsigned a = 0; a < 65536 && reported < 8; ++a) {
        if (test_bus.memory[a] != expected[a]) {
            ADD_FAILURE() << "memory " << hex(a) << " is " << hex(test_bus.memory[a]) << ", expected "
                          << hex(expected[a]);
            ++reported;
        }
    }
}

}  // namespace

// Cuts the value to the width of the field. The 8-bit names change half of a pair, so order counts
// when both forms appear: BC = 0x0110 followed by B = 0 leaves BC = 0x0010.
void set_reg(Z80State &s, CaseReg reg, int64_t value) {
    const uint16_t w = uint16_t(value);
    const uint8_t b = uint8_t(value);
    switch (reg) {
    case A: s.af.b.h = b; break;
    case F: s.af.b.l = b; break;
    case B: s.bc.b.h = b; break;
    case C: s.bc.b.l = b; break;
    case D: s.de.b.h = b; break;
    case E: s.de.b.l = b; break;
    case H: s.hl.b.h = b; break;
    case L: s.hl.b.l = b; break;
    case IXH: s.ix.b.h = b; break;
    case IXL: s.ix.b.l = b; break;
    case IYH: s.iy.b.h = b; break;
    case IYL: s.iy.b.l = b; break;
    case AF: s.af.w = w; break;
    case BC: s.bc.w = w; break;
    case DE: s.de.w = w; break;
    case HL: s.hl.w = w; break;
    case IX: s.ix.w = w; break;
    case IY: s.iy.w = w; break;
    case SP: s.sp.w = w; break;
    case PC: s.pc.w = w; break;
    case AF2: s.af2.w = w; break;
    case BC2: s.bc2.w = w; break;
    case DE2: s.de2.w = w; break;
    case HL2: s.hl2.w = w; break;
    case I: s.i = b; break;
    case R: s.r = b; break;
    case INTF: s.int_flags = b; break;
    case CYCLES: s.cycles_left = int32_t(value); break;
    case SAVED: s.cycles_saved = int32_t(value); break;
    case PENDING: s.pending_vector = w; break;
    case AUTO: s.auto_clear_request = b; break;
    }
}

void prepare_cpu(std::initializer_list<RegValue> regs, int budget) {
    test_cpu = Z80State{};
    // Must precede z80_reset, which fills cycles_left from it. The registers are applied after the
    // reset so that they replace its values.
    test_cpu.cycles_per_slice = budget;
    z80_reset(&test_cpu);
    for (const RegValue &r : regs) set_reg(test_cpu, r.reg, r.value);
}

void poke(uint16_t address, std::initializer_list<uint8_t> bytes) {
    // The 16-bit address wraps, so bytes poked past 0xFFFF continue at 0x0000.
    for (uint8_t b : bytes) test_bus.memory[address++] = b;
}

void run_case(const CpuCase &c) {
    SCOPED_TRACE(c.name);
    test_bus_reset(test_bus);
    prepare_cpu({{PC, CASE_ORIGIN}});
    Z80State &s = test_cpu;
    // Applied after the default PC, so a case that sets PC moves its code as well.
    for (const RegValue &r : c.before) set_reg(s, r.reg, r.value);
    const uint16_t origin = s.pc.w;
    // The cast wraps the code around the end of memory: two bytes at PC 0xFFFF land at 0xFFFF and
    // 0x0000, and the expected PC becomes 0x0001.
    for (std::size_t k = 0; k < c.bytes.size(); ++k) test_bus.memory[uint16_t(origin + k)] = c.bytes[k];
    for (const MemValue &m : c.memory_before) test_bus.memory[m.address] = m.value;
    for (const PortValue &p : c.port_input) test_bus.port_in[p.port] = p.value;

    // The copy has to be taken before the step, while `s` still holds the starting state.
    Z80State expected = s;
    expected.pc.w = uint16_t(origin + c.bytes.size());
    expected.cycles_left = s.cycles_left - c.cycles;
    // Comes last so that `after` can override the computed PC and cycles_left; a case that lists
    // CYCLES there makes its `cycles` value irrelevant.
    for (const RegValue &r : c.after) set_reg(expected, r.reg, r.value);
    std::vector<uint8_t> expected_memory(test_bus.memory, test_bus.memory + 65536);
    for (const MemValue &m : c.memory_after) expected_memory[m.address] = m.value;

    z80_step(&s, test_bus);

    expect_state(s, expected);
    expect_memory(expected_memory);
    EXPECT_EQ(test_bus.port_reads, c.port_reads) << "IN ports";
    // A differing count ends this case here, because the loop below indexes both lists with the
    // same k.
    ASSERT_EQ(test_bus.port_writes.size(), c.port_writes.size()) << "number of OUTs";
    for (std::size_t k = 0; k < c.port_writes.size(); ++k) {
        EXPECT_EQ(test_bus.port_writes[k].port, c.port_writes[k].port) << "OUT " << k << " port";
        EXPECT_EQ(test_bus.port_writes[k].value, c.port_writes[k].value) << "OUT " << k << " value";
    }
    EXPECT_EQ(test_bus.slice_end_calls, 0);
}

void run_cases(const std::vector<CpuCase> &cases) {
    for (const CpuCase &c : cases) run_case(c);
}

}  // namespace z80t
