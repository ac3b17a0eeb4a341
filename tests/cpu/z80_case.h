// Instruction test cases that read like data-sheet rows: the bytes of one
// instruction, the registers and memory before, and the registers, memory,
// port traffic and T-states after. Everything a case does not name must
// come out unchanged.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/z80.h"
#include "test_bus.h"

namespace z80t {

// Registers and record fields a case can set or check. CYCLES is
// cycles_left, SAVED cycles_saved, INTF the int_flags byte, PENDING pending_vector, AUTO
// auto_clear_request.
enum CaseReg { A, F, B, C, D, E, H, L, IXH, IXL, IYH, IYL, AF, BC, DE, HL, IX, IY, SP, PC,
               AF2, BC2, DE2, HL2, I, R, INTF, CYCLES, SAVED, PENDING, AUTO };

struct RegValue {
    CaseReg reg;
    int64_t value;  // signed so that cycles_left can be negative
};

struct MemValue {
    uint16_t address;
    uint8_t value;
};

struct PortValue {
    uint8_t port;
    uint8_t value;
};

// Code goes at CASE_ORIGIN unless `before` sets PC. Before the instruction
// the CPU is freshly reset (SP 0xF000) with CASE_BUDGET cycles left; after
// it PC is expected past the bytes and cycles_left lower by `cycles`,
// unless `after` says otherwise.
constexpr uint16_t CASE_ORIGIN = 0x1000;
constexpr int CASE_BUDGET = 1000;

struct CpuCase {
    const char *name;
    std::vector<uint8_t> bytes;
    std::vector<RegValue> before;
    std::vector<RegValue> after;
    int cycles;
    std::vector<MemValue> memory_before = {};
    std::vector<MemValue> memory_after = {};
    std::vector<PortValue> port_input = {};       // what IN reads per port
    std::vector<uint8_t> port_reads = {};         // expected IN ports, in order
    std::vector<PortValue> port_writes = {};      // expected OUTs, in order
};

// Runs one instruction of the case on test_cpu and checks everything.
void run_case(const CpuCase &c);

// Runs every case of a table, each from a fresh bus and CPU.
void run_cases(const std::vector<CpuCase> &cases);

void set_reg(Z80State &s, CaseReg reg, int64_t value);

// Compares every observable field of two records, naming the ones that
// differ.
void expect_state(const Z80State &actual, const Z80State &expected);

// Sets up the CPU as run_case() does, without running anything: freshly
// reset with `budget` cycles per slice and left, then `regs` applied.
void prepare_cpu(std::initializer_list<RegValue> regs, int budget = CASE_BUDGET);

// Puts bytes into test memory at an address.
void poke(uint16_t address, std::initializer_list<uint8_t> bytes);

}  // namespace z80t
