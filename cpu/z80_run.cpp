// Reset, the slice-driven run loop and interrupt acceptance.
#include <algorithm>

#include "cpu/z80_internal.h"

void z80_reset(Z80State *cpu) {
    for (Z80Pair *pair : {&cpu->af, &cpu->bc, &cpu->de, &cpu->hl, &cpu->ix, &cpu->iy, &cpu->pc, &cpu->af2,
                          &cpu->bc2, &cpu->de2, &cpu->hl2})
        pair->w = 0;
    cpu->sp.w = 0xF000;
    cpu->int_flags = 0;
    cpu->i = 0;
    cpu->pending_vector = Z80_VEC_NONE;
    cpu->cycles_left = cpu->cycles_per_slice;
}

// The budget the slice goes on with after the EI delay: the one EI set
// aside, less what the instruction after EI used beyond its budget of 1.
// A save state can bring back any cycles_saved, so the result is kept
// between Z80_RESUMED_FLOOR (far enough from INT32_MIN that no instruction
// can overflow it) and the slice budget (which a real EI delay never
// exceeds): a damaged file cannot overflow the counter or keep the CPU from
// the slice end for minutes.
constexpr int64_t Z80_RESUMED_FLOOR = -(int64_t(1) << 30);

static int32_t z80_resumed_budget(const Z80State *cpu) {
    const int64_t resumed = int64_t(cpu->cycles_saved) - 1 + cpu->cycles_left;
    const int64_t ceiling = std::max<int64_t>(cpu->cycles_per_slice, Z80_RESUMED_FLOOR);
    return int32_t(std::clamp(resumed, Z80_RESUMED_FLOOR, ceiling));
}

// Runs instructions while the slice has cycles left. A slice ends either
// with the EI delay finishing (back to the budget EI set aside, with the
// pending request offered) or with coleco_slice_end(), whose new budget is
// assigned outright: an overshoot of the finished slice is dropped. After
// either, at least one instruction runs before the budget is looked at.
uint16_t z80_run(Z80State *cpu) {
    for (;;) {
        do {
            z80_step(cpu);
        } while (cpu->cycles_left > 0);

        uint16_t vector;
        if (cpu->int_flags & INT_EI_DELAY) {
            cpu->int_flags &= uint8_t(~INT_EI_DELAY);
            cpu->cycles_left = z80_resumed_budget(cpu);
            vector = cpu->pending_vector;
        } else {
            vector = coleco_slice_end();
            cpu->cycles_left = cpu->cycles_per_slice;
        }
        if (vector == Z80_VEC_QUIT) return cpu->pc.w;
        if (vector != Z80_VEC_NONE) z80_interrupt(cpu, vector);
    }
}

// Acceptance costs no cycles. 0x0066 always means the NMI, so a maskable
// request can never carry that vector.
void z80_interrupt(Z80State *cpu, uint16_t vector) {
    const bool nmi = vector == Z80_VEC_NMI;
    const uint8_t iff1 = cpu->int_flags & INT_IFF1;
    if (!nmi && !iff1) return;

    cpu->int_flags &= uint8_t(~(INT_IFF1 | INT_EI_DELAY | INT_IFF_SAVED));
    if (iff1) cpu->int_flags |= INT_IFF_SAVED;
    if (cpu->int_flags & INT_HALTED) {
        ++cpu->pc.w;  // return past the HALT opcode
        cpu->int_flags &= uint8_t(~INT_HALTED);
    }
    z80_push(cpu, cpu->pc.w);
    if (cpu->auto_clear_request && cpu->pending_vector == vector) cpu->pending_vector = Z80_VEC_NONE;

    if (nmi) cpu->pc.w = Z80_VEC_NMI;
    else if (cpu->int_flags & INT_IM2) cpu->pc.w = z80_read16(uint16_t(cpu->i << 8 | (vector & 0xFF)));
    else if (cpu->int_flags & INT_IM1) cpu->pc.w = 0x0038;
    else cpu->pc.w = vector;  // mode 0: the request carries the address
}
