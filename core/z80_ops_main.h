// The unprefixed instruction handlers, one template per family, the
// compile-time decoder that picks the handler of each opcode, and the
// unprefixed table it fills for a bus.
//
// The DD and FD tables reuse these for every opcode that does not touch HL.
// Cycles are charged from cycles_main by the table entry (z80_charged); a
// handler returns only the extra time of a taken branch.
#pragma once

#include <cstddef>
#include <utility>

#include "core/z80_alu.h"
#include "core/z80_internal.h"

// Taken-branch surcharges over the not-taken times in cycles_main (and, 4
// more, in cycles_index after DD or FD).
constexpr int Z80_JR_TAKEN = 5;    // JR cc and DJNZ: 7 or 8 -> 12 or 13
constexpr int Z80_CALL_TAKEN = 7;  // CALL cc: 10 -> 17
constexpr int Z80_RET_TAKEN = 6;   // RET cc: 5 -> 11

template <class Bus>
Z80Next z80_op_nop(Z80State *, Bus &, uint16_t pc, int32_t) { return z80_next(pc); }

// 8-bit loads, INC, DEC and arithmetic on a register or (HL).

template <int D, int S, class Bus>
Z80Next z80_op_ld_r_r(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    z80_set8<D>(cpu, bus, z80_get8<S>(cpu, bus));
    return z80_next(pc);
}

template <int D, class Bus>
Z80Next z80_op_ld_r_n(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    z80_set8<D>(cpu, bus, z80_fetch8(bus, pc));
    return z80_next(pc);
}

template <int R, class Bus>
Z80Next z80_op_inc_r(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    z80_set8<R>(cpu, bus, z80_inc8(cpu, z80_get8<R>(cpu, bus)));
    return z80_next(pc);
}

template <int R, class Bus>
Z80Next z80_op_dec_r(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    z80_set8<R>(cpu, bus, z80_dec8(cpu, z80_get8<R>(cpu, bus)));
    return z80_next(pc);
}

template <int OP, int R, class Bus>
Z80Next z80_op_alu_r(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    z80_alu8<OP>(cpu, z80_get8<R>(cpu, bus));
    return z80_next(pc);
}

template <int OP, class Bus>
Z80Next z80_op_alu_n(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    z80_alu8<OP>(cpu, z80_fetch8(bus, pc));
    return z80_next(pc);
}

// Loads through BC, DE or an absolute address. Each leaves memptr one past
// the address; a store puts A in its high byte instead.

// What a store of A to `address` leaves in memptr.
inline uint16_t z80_memptr_store_a(const Z80State *cpu, uint16_t address) {
    return uint16_t(cpu->af.b.h << 8 | ((address + 1) & 0xFF));
}

template <Z80PairMember P, class Bus>
Z80Next z80_op_ld_ind_a(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t address = (cpu->*P).w;
    cpu->memptr = z80_memptr_store_a(cpu, address);
    bus.mem_write(address, cpu->af.b.h);
    return z80_next(pc);
}

template <Z80PairMember P, class Bus>
Z80Next z80_op_ld_a_ind(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t address = (cpu->*P).w;
    cpu->memptr = uint16_t(address + 1);
    cpu->af.b.h = bus.mem_read(address);
    return z80_next(pc);
}

template <class Bus>
Z80Next z80_op_ld_nn_a(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t address = z80_fetch16(bus, pc);
    cpu->memptr = z80_memptr_store_a(cpu, address);
    bus.mem_write(address, cpu->af.b.h);
    return z80_next(pc);
}

template <class Bus>
Z80Next z80_op_ld_a_nn(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t address = z80_fetch16(bus, pc);
    cpu->memptr = uint16_t(address + 1);
    cpu->af.b.h = bus.mem_read(address);
    return z80_next(pc);
}

// 16-bit loads and arithmetic.

template <Z80PairMember P, class Bus>
Z80Next z80_op_ld_rr_nn(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    (cpu->*P).w = z80_fetch16(bus, pc);
    return z80_next(pc);
}

template <Z80PairMember P, class Bus>
Z80Next z80_op_ld_nn_rr(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t address = z80_fetch16(bus, pc);
    cpu->memptr = uint16_t(address + 1);
    z80_write16(bus, address, (cpu->*P).w);
    return z80_next(pc);
}

template <Z80PairMember P, class Bus>
Z80Next z80_op_ld_rr_ind_nn(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t address = z80_fetch16(bus, pc);
    cpu->memptr = uint16_t(address + 1);
    (cpu->*P).w = z80_read16(bus, address);
    return z80_next(pc);
}

template <Z80PairMember P, class Bus>
Z80Next z80_op_inc_rr(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    ++(cpu->*P).w;
    return z80_next(pc);
}

template <Z80PairMember P, class Bus>
Z80Next z80_op_dec_rr(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    --(cpu->*P).w;
    return z80_next(pc);
}

template <Z80PairMember D, Z80PairMember S, class Bus>
Z80Next z80_op_add_rr(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    (cpu->*D).w = z80_add16(cpu, (cpu->*D).w, (cpu->*S).w);
    return z80_next(pc);
}

template <Z80PairMember P, class Bus>
Z80Next z80_op_ld_sp_rr(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    cpu->sp.w = (cpu->*P).w;
    return z80_next(pc);
}

// Stack and exchanges.

template <Z80PairMember P, class Bus>
Z80Next z80_op_push(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    z80_push(cpu, bus, (cpu->*P).w);
    return z80_next(pc);
}

template <Z80PairMember P, class Bus>
Z80Next z80_op_pop(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    (cpu->*P).w = z80_pop(cpu, bus);
    return z80_next(pc);
}

template <Z80PairMember P, class Bus>
Z80Next z80_op_ex_sp_rr(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t top = z80_read16(bus, cpu->sp.w);
    z80_write16(bus, cpu->sp.w, (cpu->*P).w);
    (cpu->*P).w = top;
    cpu->memptr = top;
    return z80_next(pc);
}

template <class Bus>
Z80Next z80_op_ex_af(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    const uint16_t af = cpu->af.w;
    cpu->af.w = cpu->af2.w;
    cpu->af2.w = af;
    return z80_next(pc);
}

template <class Bus>
Z80Next z80_op_ex_de_hl(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    const uint16_t de = cpu->de.w;
    cpu->de.w = cpu->hl.w;
    cpu->hl.w = de;
    return z80_next(pc);
}

template <class Bus>
Z80Next z80_op_exx(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    const uint16_t bc = cpu->bc.w, de = cpu->de.w, hl = cpu->hl.w;
    cpu->bc.w = cpu->bc2.w;
    cpu->de.w = cpu->de2.w;
    cpu->hl.w = cpu->hl2.w;
    cpu->bc2.w = bc;
    cpu->de2.w = de;
    cpu->hl2.w = hl;
    return z80_next(pc);
}

// Jumps, calls and returns. Each leaves its target in memptr, a
// conditional JP or CALL even when not taken; JR cc and RET cc only when
// taken, JP (HL) never.

// The PC after a relative jump by d from the PC past its two bytes.
constexpr uint16_t z80_relative_target(uint16_t pc, uint8_t d) { return uint16_t(pc + int8_t(d)); }

template <int EXTRA, class Bus>
Z80Next z80_op_djnz(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint8_t d = z80_fetch8(bus, pc);
    if (--cpu->bc.b.h == 0) return z80_next(pc);
    const uint16_t target = z80_relative_target(pc, d);
    cpu->memptr = target;
    return z80_next(target, EXTRA);
}

template <class Bus>
Z80Next z80_op_jr(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint8_t d = z80_fetch8(bus, pc);
    const uint16_t target = z80_relative_target(pc, d);
    cpu->memptr = target;
    return z80_next(target);
}

template <int CC, int EXTRA, class Bus>
Z80Next z80_op_jr_cc(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint8_t d = z80_fetch8(bus, pc);
    if (!z80_condition<CC>(cpu)) return z80_next(pc);
    const uint16_t target = z80_relative_target(pc, d);
    cpu->memptr = target;
    return z80_next(target, EXTRA);
}

template <class Bus>
Z80Next z80_op_jp(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t target = z80_fetch16(bus, pc);
    cpu->memptr = target;
    return z80_next(target);
}

// JP cc costs 10 either way.
template <int CC, class Bus>
Z80Next z80_op_jp_cc(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t target = z80_fetch16(bus, pc);
    cpu->memptr = target;
    return z80_next(z80_condition<CC>(cpu) ? target : pc);
}

template <Z80PairMember P, class Bus>
Z80Next z80_op_jp_rr(Z80State *cpu, Bus &, uint16_t, int32_t) { return z80_next((cpu->*P).w); }

template <class Bus>
Z80Next z80_op_call(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t target = z80_fetch16(bus, pc);
    cpu->memptr = target;
    z80_push(cpu, bus, pc);
    return z80_next(target);
}

template <int CC, int EXTRA, class Bus>
Z80Next z80_op_call_cc(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t target = z80_fetch16(bus, pc);
    cpu->memptr = target;
    if (!z80_condition<CC>(cpu)) return z80_next(pc);
    z80_push(cpu, bus, pc);
    return z80_next(target, EXTRA);
}

// The return address from the stack, also into memptr.
template <class Bus>
inline uint16_t z80_pop_return(Z80State *cpu, Bus &bus) {
    const uint16_t target = z80_pop(cpu, bus);
    cpu->memptr = target;
    return target;
}

template <class Bus>
Z80Next z80_op_ret(Z80State *cpu, Bus &bus, uint16_t, int32_t) { return z80_next(z80_pop_return(cpu, bus)); }

template <int CC, int EXTRA, class Bus>
Z80Next z80_op_ret_cc(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    if (!z80_condition<CC>(cpu)) return z80_next(pc);
    return z80_next(z80_pop_return(cpu, bus), EXTRA);
}

template <uint16_t ADDRESS, class Bus>
Z80Next z80_op_rst(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    cpu->memptr = ADDRESS;
    z80_push(cpu, bus, pc);
    return z80_next(ADDRESS);
}

// Ports: the immediate byte is the whole port number. memptr takes the
// 16-bit address the Z80 puts out (A in the high byte) plus one, the OUT
// form with A in its high byte instead of the carry.

template <class Bus>
Z80Next z80_op_out_n_a(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left) {
    const uint8_t port = z80_fetch8(bus, pc);
    cpu->memptr = z80_memptr_store_a(cpu, port);
    z80_note_budget(bus, cycles_left);
    bus.port_write(port, cpu->af.b.h);
    return z80_next(pc);
}

template <class Bus>
Z80Next z80_op_in_a_n(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint8_t port = z80_fetch8(bus, pc);
    cpu->memptr = uint16_t((cpu->af.b.h << 8 | port) + 1);
    cpu->af.b.h = bus.port_read(port);
    return z80_next(pc);
}

// Interrupt control and HALT.

template <class Bus>
Z80Next z80_op_di(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    cpu->int_flags &= uint8_t(~INT_IFF1);
    return z80_next(pc);
}

// With no request pending (always, unless a save state restored one) EI only
// enables. Otherwise the next instruction runs on a budget of 1, and the run
// loop then offers pending_vector before the slice goes on.
template <class Bus>
Z80Next z80_op_ei(Z80State *cpu, Bus &, uint16_t pc, int32_t cycles_left) {
    cpu->int_flags |= INT_IFF1;
    if (cpu->pending_vector == Z80_VEC_NONE) return z80_next(pc);
    cpu->int_flags |= INT_EI_DELAY;
    cpu->cycles_saved = cycles_left;
    return z80_next_budget(pc, cycles_left, 1);
}

// HALT stays on its own opcode and ends the slice; every following slice
// runs it again until an interrupt moves PC past it.
template <class Bus>
Z80Next z80_op_halt(Z80State *cpu, Bus &, uint16_t pc, int32_t cycles_left) {
    cpu->int_flags |= INT_HALTED;
    return z80_next_budget(uint16_t(pc - 1), cycles_left, 0);
}

// Accumulator and flag operations.

template <int OP, class Bus>
Z80Next z80_op_rotate_a(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    z80_rotate_a<OP>(cpu);
    return z80_next(pc);
}

template <class Bus>
Z80Next z80_op_daa(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    cpu->af.w = daa_table[z80_daa_index(cpu->af.b.h, cpu->af.b.l)];
    return z80_next(pc);
}

// CPL, SCF and CCF take bits 5 and 3 from A.
template <class Bus>
Z80Next z80_op_cpl(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    const uint8_t a = uint8_t(~cpu->af.b.h);
    cpu->af.b.h = a;
    cpu->af.b.l = uint8_t((cpu->af.b.l & (Z80_KEEP_SZP | Z80_FLAG_C)) | (a & Z80_FLAGS_53) | Z80_FLAG_H | Z80_FLAG_N);
    return z80_next(pc);
}

template <class Bus>
Z80Next z80_op_scf(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    cpu->af.b.l = uint8_t((cpu->af.b.l & Z80_KEEP_SZP) | (cpu->af.b.h & Z80_FLAGS_53) | Z80_FLAG_C);
    return z80_next(pc);
}

template <class Bus>
Z80Next z80_op_ccf(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    const uint8_t carry = cpu->af.b.l & Z80_FLAG_C;
    cpu->af.b.l = uint8_t((cpu->af.b.l & Z80_KEEP_SZP) | (cpu->af.b.h & Z80_FLAGS_53) |
                          (carry ? Z80_FLAG_H : Z80_FLAG_C));
    return z80_next(pc);
}

// Decodes an unprefixed opcode from its fields (x = bits 7-6, y = 5-3,
// z = 2-0, p = 5-4, q = 3) into its handler; a 3-bit register field is
// already a Z80Reg8 code.
template <class Bus, int OP>
constexpr Z80Handler<Bus> z80_main_handler() {
    constexpr int x = OP >> 6, y = (OP >> 3) & 7, z = OP & 7, p = y >> 1, q = y & 1;
    constexpr int jr_extra = Z80_JR_TAKEN;
    constexpr int call_extra = Z80_CALL_TAKEN;
    constexpr int ret_extra = Z80_RET_TAKEN;
    constexpr Z80PairMember rp = z80_pair_rp(p);
    constexpr Z80PairMember rp_af = z80_pair_rp_af(p);
    constexpr Z80PairMember hl = &Z80State::hl;

    if constexpr (x == 1) {
        if constexpr (OP == 0x76) return z80_op_halt;
        else return z80_op_ld_r_r<y, z>;
    } else if constexpr (x == 2) {
        return z80_op_alu_r<y, z>;
    } else if constexpr (x == 0) {
        if constexpr (z == 0) {
            if constexpr (y == 0) return z80_op_nop;
            else if constexpr (y == 1) return z80_op_ex_af;
            else if constexpr (y == 2) return z80_op_djnz<jr_extra>;
            else if constexpr (y == 3) return z80_op_jr;
            else return z80_op_jr_cc<y - 4, jr_extra>;
        } else if constexpr (z == 1) {
            if constexpr (q == 0) return z80_op_ld_rr_nn<rp>;
            else return z80_op_add_rr<hl, rp>;
        } else if constexpr (z == 2) {
            if constexpr (y == 0) return z80_op_ld_ind_a<&Z80State::bc>;
            else if constexpr (y == 1) return z80_op_ld_a_ind<&Z80State::bc>;
            else if constexpr (y == 2) return z80_op_ld_ind_a<&Z80State::de>;
            else if constexpr (y == 3) return z80_op_ld_a_ind<&Z80State::de>;
            else if constexpr (y == 4) return z80_op_ld_nn_rr<hl>;
            else if constexpr (y == 5) return z80_op_ld_rr_ind_nn<hl>;
            else if constexpr (y == 6) return z80_op_ld_nn_a;
            else return z80_op_ld_a_nn;
        } else if constexpr (z == 3) {
            if constexpr (q == 0) return z80_op_inc_rr<rp>;
            else return z80_op_dec_rr<rp>;
        } else if constexpr (z == 4) {
            return z80_op_inc_r<y>;
        } else if constexpr (z == 5) {
            return z80_op_dec_r<y>;
        } else if constexpr (z == 6) {
            return z80_op_ld_r_n<y>;
        } else {
            if constexpr (y < 4) return z80_op_rotate_a<y>;  // RLCA RRCA RLA RRA
            else if constexpr (y == 4) return z80_op_daa;
            else if constexpr (y == 5) return z80_op_cpl;
            else if constexpr (y == 6) return z80_op_scf;
            else return z80_op_ccf;
        }
    } else {
        if constexpr (z == 0) {
            return z80_op_ret_cc<y, ret_extra>;
        } else if constexpr (z == 1) {
            if constexpr (q == 0) return z80_op_pop<rp_af>;
            else if constexpr (p == 0) return z80_op_ret;
            else if constexpr (p == 1) return z80_op_exx;
            else if constexpr (p == 2) return z80_op_jp_rr<hl>;
            else return z80_op_ld_sp_rr<hl>;
        } else if constexpr (z == 2) {
            return z80_op_jp_cc<y>;
        } else if constexpr (z == 3) {
            if constexpr (y == 0) return z80_op_jp;
            else if constexpr (y == 1) return z80_exec_cb;
            else if constexpr (y == 2) return z80_op_out_n_a;
            else if constexpr (y == 3) return z80_op_in_a_n;
            else if constexpr (y == 4) return z80_op_ex_sp_rr<hl>;
            else if constexpr (y == 5) return z80_op_ex_de_hl;
            else if constexpr (y == 6) return z80_op_di;
            else return z80_op_ei;
        } else if constexpr (z == 4) {
            return z80_op_call_cc<y, call_extra>;
        } else if constexpr (z == 5) {
            if constexpr (q == 0) return z80_op_push<rp_af>;
            else if constexpr (p == 0) return z80_op_call;
            else if constexpr (p == 1) return z80_exec_index<&Z80State::ix>;
            else if constexpr (p == 2) return z80_exec_ed;
            else return z80_exec_index<&Z80State::iy>;
        } else if constexpr (z == 6) {
            return z80_op_alu_n<y>;
        } else {
            return z80_op_rst<uint16_t(y * 8)>;
        }
    }
}

template <class Bus, std::size_t... OPS>
constexpr Z80HandlerTable<Bus> z80_make_main_ops(std::index_sequence<OPS...>) {
    return {{z80_main_handler<Bus, int(OPS)>()...}};
}

// The unprefixed table of a bus, decoded opcode by opcode at compile time.
template <class Bus>
inline constexpr Z80HandlerTable<Bus> z80_main_ops = z80_make_main_ops<Bus>(std::make_index_sequence<256>{});
