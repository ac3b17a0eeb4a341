// The ED group: port I/O through C, 16-bit arithmetic with carry, loads of
// pairs from and to memory, NEG, RETN/RETI, the interrupt modes, I and R,
// RRD/RLD and the block instructions, with the Zilog part's duplicates of
// NEG, RETN and IM and its OUT (C),0. Every opcode not listed in the table
// is a no-op of 8 T-states.
#pragma once

#include "core/z80_ops_block.h"
#include "core/z80_ops_main.h"

template <class Bus>
Z80Next z80_ed_nop(Z80State *, Bus &, uint16_t pc, int32_t) { return z80_next(pc); }

// IN r,(C) and OUT (C),r pass C alone as the port number and leave BC + 1
// in memptr. The read sets S, Z, 5, 3 and parity of the byte and keeps C.
template <class Bus>
uint8_t z80_ed_in_c(Z80State *cpu, Bus &bus) {
    cpu->memptr = uint16_t(cpu->bc.w + 1);
    const uint8_t v = bus.port_read(cpu->bc.b.l);
    cpu->af.b.l = uint8_t((cpu->af.b.l & Z80_FLAG_C) | sz53p_table[v]);
    return v;
}

template <int R, class Bus>
Z80Next z80_ed_in_r(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    z80_reg8<R>(cpu) = z80_ed_in_c(cpu, bus);
    return z80_next(pc);
}

// IN F,(C): the flags of IN r,(C), the value itself dropped.
template <class Bus>
Z80Next z80_ed_in_f(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    z80_ed_in_c(cpu, bus);
    return z80_next(pc);
}

template <int R, class Bus>
Z80Next z80_ed_out_r(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left) {
    cpu->memptr = uint16_t(cpu->bc.w + 1);
    z80_note_budget(bus, cycles_left);
    bus.port_write(cpu->bc.b.l, z80_reg8<R>(cpu));
    return z80_next(pc);
}

// OUT (C),0: the NMOS Z80 puts 0 on the bus.
template <class Bus>
Z80Next z80_ed_out_0(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left) {
    cpu->memptr = uint16_t(cpu->bc.w + 1);
    z80_note_budget(bus, cycles_left);
    bus.port_write(cpu->bc.b.l, 0);
    return z80_next(pc);
}

template <Z80PairMember P, class Bus>
Z80Next z80_ed_sbc_hl(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    cpu->hl.w = z80_sbc16(cpu, cpu->hl.w, (cpu->*P).w);
    return z80_next(pc);
}

template <Z80PairMember P, class Bus>
Z80Next z80_ed_adc_hl(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    cpu->hl.w = z80_adc16(cpu, cpu->hl.w, (cpu->*P).w);
    return z80_next(pc);
}

template <class Bus>
Z80Next z80_ed_neg(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    const uint8_t v = cpu->af.b.h;
    cpu->af.b.h = 0;
    z80_alu8<Z80_ALU_SUB>(cpu, v);
    return z80_next(pc);
}

template <class Bus>
Z80Next z80_ed_retn(Z80State *cpu, Bus &bus, uint16_t, int32_t) {
    const bool saved = cpu->int_flags & INT_IFF_SAVED;
    cpu->int_flags = uint8_t((cpu->int_flags & ~INT_IFF1) | (saved ? INT_IFF1 : 0));
    return z80_next(z80_pop_return(cpu, bus));
}

template <class Bus>
Z80Next z80_ed_reti(Z80State *cpu, Bus &bus, uint16_t, int32_t) { return z80_next(z80_pop_return(cpu, bus)); }

template <uint8_t MODE_BITS, class Bus>
Z80Next z80_ed_im(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    cpu->int_flags = uint8_t((cpu->int_flags & ~(INT_IM1 | INT_IM2)) | MODE_BITS);
    return z80_next(pc);
}

template <class Bus>
Z80Next z80_ed_ld_i_a(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    cpu->i = cpu->af.b.h;
    return z80_next(pc);
}

// LD A,I and LD A,R: P/V shows the current interrupt enable.
inline void z80_ed_set_a_special(Z80State *cpu, uint8_t v) {
    cpu->af.b.h = v;
    cpu->af.b.l = uint8_t((cpu->af.b.l & Z80_FLAG_C) | sz53_table[v] |
                          (cpu->int_flags & INT_IFF1 ? Z80_FLAG_PV : 0));
}

template <class Bus>
Z80Next z80_ed_ld_a_i(Z80State *cpu, Bus &, uint16_t pc, int32_t) {
    z80_ed_set_a_special(cpu, cpu->i);
    return z80_next(pc);
}

// The core does not count fetches into R. LD A,R instead steps r and mixes
// in the slice clock (its own 9 T-states already charged), which changes
// from one read to the next like a refresh counter would; programs use it
// as a source of random numbers.
template <class Bus>
Z80Next z80_ed_ld_a_r(Z80State *cpu, Bus &, uint16_t pc, int32_t cycles_left) {
    ++cpu->r;
    z80_ed_set_a_special(cpu, uint8_t(unsigned(cpu->r) - unsigned(cycles_left)));
    return z80_next(pc);
}

// RRD and RLD rotate a digit through A's low nibble and the two of (HL),
// and leave HL + 1 in memptr.
template <class Bus>
Z80Next z80_ed_rrd(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t hl = cpu->hl.w;
    const uint8_t m = bus.mem_read(hl), a = cpu->af.b.h;
    cpu->memptr = uint16_t(hl + 1);
    bus.mem_write(hl, uint8_t((a << 4) | (m >> 4)));
    cpu->af.b.h = uint8_t((a & 0xF0) | (m & 0x0F));
    cpu->af.b.l = uint8_t((cpu->af.b.l & Z80_FLAG_C) | sz53p_table[cpu->af.b.h]);
    return z80_next(pc);
}

template <class Bus>
Z80Next z80_ed_rld(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t hl = cpu->hl.w;
    const uint8_t m = bus.mem_read(hl), a = cpu->af.b.h;
    cpu->memptr = uint16_t(hl + 1);
    bus.mem_write(hl, uint8_t((m << 4) | (a & 0x0F)));
    cpu->af.b.h = uint8_t((a & 0xF0) | (m >> 4));
    cpu->af.b.l = uint8_t((cpu->af.b.l & Z80_FLAG_C) | sz53p_table[cpu->af.b.h]);
    return z80_next(pc);
}

template <class Bus>
Z80Next z80_ed_trap(Z80State *, Bus &, uint16_t pc, int32_t) {
    z80_trap_hook(0xFE);
    return z80_next(pc);
}

template <class Bus>
constexpr Z80HandlerTable<Bus> z80_make_ed_ops() {
    constexpr Z80PairMember bc = &Z80State::bc, de = &Z80State::de, hl = &Z80State::hl, sp = &Z80State::sp;
    Z80HandlerTable<Bus> t{};
    for (Z80Handler<Bus> &h : t) h = z80_ed_nop;

    t[0x40] = z80_ed_in_r<Z80_R_B>;     t[0x41] = z80_ed_out_r<Z80_R_B>;
    t[0x48] = z80_ed_in_r<Z80_R_C>;     t[0x49] = z80_ed_out_r<Z80_R_C>;
    t[0x50] = z80_ed_in_r<Z80_R_D>;     t[0x51] = z80_ed_out_r<Z80_R_D>;
    t[0x58] = z80_ed_in_r<Z80_R_E>;     t[0x59] = z80_ed_out_r<Z80_R_E>;
    t[0x60] = z80_ed_in_r<Z80_R_H>;     t[0x61] = z80_ed_out_r<Z80_R_H>;
    t[0x68] = z80_ed_in_r<Z80_R_L>;     t[0x69] = z80_ed_out_r<Z80_R_L>;
    t[0x70] = z80_ed_in_f;
    t[0x78] = z80_ed_in_r<Z80_R_A>;     t[0x79] = z80_ed_out_r<Z80_R_A>;

    t[0x42] = z80_ed_sbc_hl<bc>;        t[0x4A] = z80_ed_adc_hl<bc>;
    t[0x52] = z80_ed_sbc_hl<de>;        t[0x5A] = z80_ed_adc_hl<de>;
    t[0x62] = z80_ed_sbc_hl<hl>;        t[0x6A] = z80_ed_adc_hl<hl>;
    t[0x72] = z80_ed_sbc_hl<sp>;        t[0x7A] = z80_ed_adc_hl<sp>;

    t[0x43] = z80_op_ld_nn_rr<bc>;      t[0x4B] = z80_op_ld_rr_ind_nn<bc>;
    t[0x53] = z80_op_ld_nn_rr<de>;      t[0x5B] = z80_op_ld_rr_ind_nn<de>;
    t[0x63] = z80_op_ld_nn_rr<hl>;      t[0x6B] = z80_op_ld_rr_ind_nn<hl>;
    t[0x73] = z80_op_ld_nn_rr<sp>;      t[0x7B] = z80_op_ld_rr_ind_nn<sp>;

    t[0x71] = z80_ed_out_0;

    // NEG, RETN and IM at 44, 45 and 46 and their duplicates through 7F;
    // IM at 4E and 6E (the undefined mode "0/1") works as IM 0.
    for (int op = 0x44; op < 0x80; op += 8) {
        t[op] = z80_ed_neg;
        t[op + 1] = z80_ed_retn;
    }
    t[0x4D] = z80_ed_reti;
    t[0x46] = z80_ed_im<0>;             t[0x4E] = z80_ed_im<0>;
    t[0x66] = z80_ed_im<0>;             t[0x6E] = z80_ed_im<0>;
    t[0x56] = z80_ed_im<INT_IM1>;       t[0x76] = z80_ed_im<INT_IM1>;
    t[0x5E] = z80_ed_im<INT_IM2>;       t[0x7E] = z80_ed_im<INT_IM2>;
    t[0x47] = z80_ed_ld_i_a;            t[0x4F] = z80_ed_nop;           // LD R,A: R is not kept
    t[0x57] = z80_ed_ld_a_i;            t[0x5F] = z80_ed_ld_a_r;
    t[0x67] = z80_ed_rrd;               t[0x6F] = z80_ed_rld;

    t[0xA0] = z80_op_block_once<Bus, z80_block_ld<+1, Bus>>;
    t[0xA1] = z80_op_block_once<Bus, z80_block_cp<+1, Bus>>;
    t[0xA2] = z80_op_block_once<Bus, z80_block_in<+1, Bus>>;
    t[0xA3] = z80_op_block_once<Bus, z80_block_out<+1, Bus>>;
    t[0xA8] = z80_op_block_once<Bus, z80_block_ld<-1, Bus>>;
    t[0xA9] = z80_op_block_once<Bus, z80_block_cp<-1, Bus>>;
    t[0xAA] = z80_op_block_once<Bus, z80_block_in<-1, Bus>>;
    t[0xAB] = z80_op_block_once<Bus, z80_block_out<-1, Bus>>;
    t[0xB0] = z80_op_block_repeat<Bus, z80_block_ld<+1, Bus>, true>;        // LDIR
    t[0xB1] = z80_op_block_repeat<Bus, z80_block_cp<+1, Bus>, true>;        // CPIR
    t[0xB2] = z80_op_block_repeat<Bus, z80_block_in<+1, Bus>, false>;        // INIR
    t[0xB3] = z80_op_block_repeat<Bus, z80_block_out<+1, Bus>, false>;       // OTIR
    t[0xB8] = z80_op_block_repeat<Bus, z80_block_ld<-1, Bus>, true>;        // LDDR
    t[0xB9] = z80_op_block_repeat<Bus, z80_block_cp<-1, Bus>, true>;        // CPDR
    t[0xBA] = z80_op_block_repeat<Bus, z80_block_in<-1, Bus>, false>;        // INDR
    t[0xBB] = z80_op_block_repeat<Bus, z80_block_out<-1, Bus>, false>;       // OTDR

    t[0xFE] = z80_ed_trap;
    return t;
}

template <class Bus>
inline constexpr Z80HandlerTable<Bus> z80_ed_ops = z80_make_ed_ops<Bus>();

template <class Bus>
Z80Next z80_exec_ed(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left) {
    const uint8_t opcode = z80_fetch8(bus, pc);
    return z80_charged_ops<Bus, z80_ed_ops<Bus>, cycles_ed>[opcode](cpu, bus, pc, cycles_left);
}
