// The CB group: rotates and shifts (with the undocumented SLL), BIT, RES
// and SET on the eight register operands, (HL) included.
#include <utility>

#include "core/z80_alu.h"
#include "core/z80_internal.h"

namespace {

template <int OP, int R>
void z80_op_rotate(Z80State *cpu) { z80_set8<R>(cpu, z80_rotate8<OP>(cpu, z80_get8<R>(cpu))); }

template <int BIT, int R>
void z80_op_bit(Z80State *cpu) { z80_bit<BIT>(cpu, z80_get8<R>(cpu)); }

template <int BIT, int R>
void z80_op_res(Z80State *cpu) { z80_set8<R>(cpu, uint8_t(z80_get8<R>(cpu) & ~(1u << BIT))); }

template <int BIT, int R>
void z80_op_set(Z80State *cpu) { z80_set8<R>(cpu, uint8_t(z80_get8<R>(cpu) | (1u << BIT))); }

// Bits 7-6 pick the family, 5-3 the operation or bit number, 2-0 the operand.
template <int OP>
constexpr Z80Handler z80_cb_handler() {
    constexpr int x = OP >> 6, y = (OP >> 3) & 7, z = OP & 7;
    if constexpr (x == 0) return z80_op_rotate<y, z>;
    else if constexpr (x == 1) return z80_op_bit<y, z>;
    else if constexpr (x == 2) return z80_op_res<y, z>;
    else return z80_op_set<y, z>;
}

template <std::size_t... OPS>
constexpr Z80HandlerTable z80_make_cb_ops(std::index_sequence<OPS...>) {
    return {{z80_cb_handler<int(OPS)>()...}};
}

constexpr Z80HandlerTable z80_cb_ops = z80_make_cb_ops(std::make_index_sequence<256>{});

}  // namespace

void z80_exec_cb(Z80State *cpu) {
    const uint8_t opcode = z80_fetch8(cpu);
    cpu->cycles_left -= cycles_cb[opcode];
    z80_cb_ops[opcode](cpu);
}
