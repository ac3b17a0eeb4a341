// Zilog Z80 CPU core.
//
// Runs the whole documented instruction set plus the undocumented ones:
// SLL, the IXH/IXL/IYH/IYL forms, the ED duplicates of NEG, RETN and IM,
// OUT (C),0 and the DDCB/FDCB forms that copy their result into a
// register; in slices of T-states: z80_run_slice (in core/z80_run.h, a
// template over the machine's bus, see core/z80_bus.h) returns when a
// slice's budget is used up and the machine decides what comes next.
// Timing is per instruction, each at the Z80's own T-states (charged when
// the last opcode byte is dispatched); repeating block instructions share
// the slice budget step by step. The flags are the Z80's in full, the
// undocumented bits 5 and 3 included, as the published documentation of
// its undocumented behaviour gives them: BIT copies Z into P/V, and
// BIT n,(HL) takes bits 5 and 3 from the internal address register
// (memptr), which every instruction that sets it keeps up to date.
// Not emulated: the R register's refresh counting (R changes only in
// LD A,R), the T-states of accepting an interrupt, and instruction fetch
// timing inside an instruction.
#pragma once

#include <cstddef>
#include <cstdint>

// A register pair in its 4-byte slot of the saved record: the 16-bit value,
// low register first, then two reserved bytes that stay 0.
struct Z80Pair {
    union {
        uint16_t w;
        struct {
            uint8_t l;  // C, E, L, F, IXL, IYL
            uint8_t h;  // B, D, H, A, IXH, IYH
        } b;
    };
    uint16_t reserved;
};

static_assert(sizeof(Z80Pair) == 4 && offsetof(Z80Pair, reserved) == 2, "a pair fills a 4-byte slot");

// The CPU register record. Its 76 bytes are stored unchanged in save
// states, so the layout is a file format (little-endian host assumed).
struct Z80State {
    Z80Pair af;  // F in the low byte, A in the high byte
    Z80Pair bc;
    Z80Pair de;
    Z80Pair hl;
    Z80Pair ix;
    Z80Pair iy;
    Z80Pair pc;
    Z80Pair sp;
    Z80Pair af2;
    Z80Pair bc2;
    Z80Pair de2;
    Z80Pair hl2;
    uint8_t int_flags;           // INT_* bits below
    uint8_t i;                   // interrupt vector base
    uint8_t r;                   // refresh register; changes only in LD A,R
    uint8_t reserved_33;
    int32_t cycles_per_slice;    // budget reloaded after every slice end; set by the machine
    int32_t cycles_left;         // T-states left in the current slice
    int32_t cycles_saved;        // slice budget set aside during the EI delay
    uint16_t pending_vector;     // request examined after the EI delay; Z80_VEC_NONE if none
    uint8_t auto_clear_request;  // non-zero: accepting pending_vector clears it
    uint8_t reserved_flag;       // set to 0 at machine start, read by nothing
    uint16_t memptr;             // the internal address register (WZ); BIT n,(HL) shows its high byte
    uint8_t reserved_46[6];
};

static_assert(sizeof(Z80State) == 76, "Z80State is a 76-byte file record");
static_assert(offsetof(Z80State, af) == 0x00 && offsetof(Z80State, bc) == 0x04);
static_assert(offsetof(Z80State, de) == 0x08 && offsetof(Z80State, hl) == 0x0C);
static_assert(offsetof(Z80State, ix) == 0x10 && offsetof(Z80State, iy) == 0x14);
static_assert(offsetof(Z80State, pc) == 0x18 && offsetof(Z80State, sp) == 0x1C);
static_assert(offsetof(Z80State, af2) == 0x20 && offsetof(Z80State, bc2) == 0x24);
static_assert(offsetof(Z80State, de2) == 0x28 && offsetof(Z80State, hl2) == 0x2C);
static_assert(offsetof(Z80State, int_flags) == 0x30 && offsetof(Z80State, i) == 0x31);
static_assert(offsetof(Z80State, r) == 0x32 && offsetof(Z80State, reserved_33) == 0x33);
static_assert(offsetof(Z80State, cycles_per_slice) == 0x34);
static_assert(offsetof(Z80State, cycles_left) == 0x38);
static_assert(offsetof(Z80State, cycles_saved) == 0x3C);
static_assert(offsetof(Z80State, pending_vector) == 0x40);
static_assert(offsetof(Z80State, auto_clear_request) == 0x42);
static_assert(offsetof(Z80State, reserved_flag) == 0x43);
static_assert(offsetof(Z80State, memptr) == 0x44 && offsetof(Z80State, reserved_46) == 0x46);

// int_flags bits; the others are always 0.
constexpr uint8_t INT_IFF1 = 0x01;       // maskable interrupts enabled
constexpr uint8_t INT_IM1 = 0x02;        // interrupt mode 1
constexpr uint8_t INT_IM2 = 0x04;        // interrupt mode 2 (neither: mode 0)
constexpr uint8_t INT_EI_DELAY = 0x20;   // the instruction after EI is running
constexpr uint8_t INT_IFF_SAVED = 0x40;  // IFF1 as it was when an interrupt was taken
constexpr uint8_t INT_HALTED = 0x80;     // halted on a HALT opcode

// F register bits.
constexpr uint8_t Z80_FLAG_S = 0x80;
constexpr uint8_t Z80_FLAG_Z = 0x40;
constexpr uint8_t Z80_FLAG_5 = 0x20;
constexpr uint8_t Z80_FLAG_H = 0x10;
constexpr uint8_t Z80_FLAG_3 = 0x08;
constexpr uint8_t Z80_FLAG_PV = 0x04;
constexpr uint8_t Z80_FLAG_N = 0x02;
constexpr uint8_t Z80_FLAG_C = 0x01;

// Interrupt requests, as the machine passes them to z80_interrupt and as
// pending_vector holds them.
constexpr uint16_t Z80_VEC_NONE = 0xFFFF;  // no interrupt
constexpr uint16_t Z80_VEC_NMI = 0x0066;   // non-maskable interrupt
// Any other value is a maskable request carrying that vector.

// CPU reset: registers and memptr 0, SP 0xF000, interrupts off in mode 0, no pending
// vector, cycles_left = cycles_per_slice. Keeps r and the reserved fields.
void z80_reset(Z80State *cpu);

// Called by the ED FE opcode with the opcode byte. The body is empty: it is
// the core's one extension point.
void z80_trap_hook(uint8_t opcode);
