// Every opcode of every prefix group on our core and on z80ex, from the
// same registers and memory: the T-states taken, every register, F in
// full (bits 5 and 3 included), memory, and memptr as BIT 0,(HL) shows it
// right after. Each opcode runs from several random states, so that
// branches go both ways and the flags see many operands.
//
// Left out, as this core's own rules: HALT (which ends the slice here) and
// LD A,R (R is not counted). Interrupts stay disabled, so RETN, RETI and
// LD A,I see the same enable flags on both. One difference is z80ex's:
// after IN B,(C) it leaves the new BC + 1 in memptr, where the Z80 (and
// the documentation) keeps the BC the port address came from, plus 1;
// there memptr is not compared.
#include <gtest/gtest.h>
#include <z80ex/z80ex.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/z80.h"
#include "core/z80_run.h"

namespace {

// What IN reads from a port, on both cores.
uint8_t port_value(uint8_t port) { return uint8_t(port * 7 + 0x5A); }

struct OurBus {
    uint8_t memory[65536];
    std::vector<std::pair<uint8_t, uint8_t>> outs;

    uint8_t mem_read(uint16_t address) { return memory[address]; }
    void mem_write(uint16_t address, uint8_t value) { memory[address] = value; }
    uint8_t port_read(uint8_t port) { return port_value(port); }
    void port_write(uint8_t port, uint8_t value) { outs.push_back({port, value}); }
};

struct PeerBus {
    uint8_t memory[65536];
    std::vector<std::pair<uint8_t, uint8_t>> outs;
};

Z80EX_BYTE peer_mem_read(Z80EX_CONTEXT *, Z80EX_WORD address, int, void *bus) {
    return static_cast<PeerBus *>(bus)->memory[address];
}
void peer_mem_write(Z80EX_CONTEXT *, Z80EX_WORD address, Z80EX_BYTE value, void *bus) {
    static_cast<PeerBus *>(bus)->memory[address] = value;
}
Z80EX_BYTE peer_port_read(Z80EX_CONTEXT *, Z80EX_WORD port, void *) { return port_value(uint8_t(port)); }
void peer_port_write(Z80EX_CONTEXT *, Z80EX_WORD port, Z80EX_BYTE value, void *bus) {
    static_cast<PeerBus *>(bus)->outs.push_back({uint8_t(port), value});
}
Z80EX_BYTE peer_int_read(Z80EX_CONTEXT *, void *) { return 0xFF; }

// The instruction's bytes: its prefixes and opcode, with the DDCB
// displacement before the opcode.
struct Encoding {
    std::vector<uint8_t> prefix;
    bool index_cb;
};

const struct Group {
    const char *name;
    Encoding encoding;
} GROUPS[] = {
    {"main", {{}, false}},       {"CB", {{0xCB}, false}},         {"ED", {{0xED}, false}},
    {"DD", {{0xDD}, false}},     {"FD", {{0xFD}, false}},         {"DDCB", {{0xDD, 0xCB}, true}},
    {"FDCB", {{0xFD, 0xCB}, true}},
};

bool left_out(const Group &g, int op) {
    const bool main_like = g.encoding.prefix.empty() || (g.encoding.prefix.size() == 1 && g.encoding.prefix[0] != 0xCB &&
                                                         g.encoding.prefix[0] != 0xED);
    if (main_like && op == 0x76) return true;                            // HALT
    if (g.encoding.prefix.empty() && (op == 0xCB || op == 0xDD || op == 0xED || op == 0xFD)) return true;  // groups of their own
    if (g.encoding.prefix.size() == 1 && g.encoding.prefix[0] == 0xED && op == 0x5F) return true;  // LD A,R
    return false;
}

constexpr uint16_t START = 0x8000;
constexpr uint16_t PROBE = 0x0040;   // where BIT 0,(HL) runs afterwards
constexpr uint16_t LEAD_IN = 0x0050; // JP START first: memptr START on both
constexpr int STATES_PER_OPCODE = 12;

struct Registers {
    uint16_t af, bc, de, hl, ix, iy, sp, af2, bc2, de2, hl2;
};

Registers random_registers(std::mt19937 &rng) {
    auto word = [&rng] { return uint16_t(rng()); };
    Registers r{word(), word(), word(), word(), word(), word(), uint16_t(0x4000 + (rng() & 0x7FFE)),
                word(), word(), word(), word()};
    return r;
}

void set_ours(Z80State *cpu, const Registers &r, uint16_t pc) {
    *cpu = Z80State{};
    cpu->cycles_per_slice = 1;
    z80_reset(cpu);
    cpu->af.w = r.af; cpu->bc.w = r.bc; cpu->de.w = r.de; cpu->hl.w = r.hl;
    cpu->ix.w = r.ix; cpu->iy.w = r.iy; cpu->sp.w = r.sp;
    cpu->af2.w = r.af2; cpu->bc2.w = r.bc2; cpu->de2.w = r.de2; cpu->hl2.w = r.hl2;
    cpu->pc.w = pc;
}

void set_peer(Z80EX_CONTEXT *cpu, const Registers &r, uint16_t pc) {
    z80ex_reset(cpu);
    z80ex_set_reg(cpu, regAF, r.af); z80ex_set_reg(cpu, regBC, r.bc); z80ex_set_reg(cpu, regDE, r.de);
    z80ex_set_reg(cpu, regHL, r.hl); z80ex_set_reg(cpu, regIX, r.ix); z80ex_set_reg(cpu, regIY, r.iy);
    z80ex_set_reg(cpu, regSP, r.sp); z80ex_set_reg(cpu, regAF_, r.af2); z80ex_set_reg(cpu, regBC_, r.bc2);
    z80ex_set_reg(cpu, regDE_, r.de2); z80ex_set_reg(cpu, regHL_, r.hl2); z80ex_set_reg(cpu, regPC, pc);
}

Registers ours(const Z80State &c) {
    return {c.af.w, c.bc.w, c.de.w, c.hl.w, c.ix.w, c.iy.w, c.sp.w, c.af2.w, c.bc2.w, c.de2.w, c.hl2.w};
}

Registers peer(Z80EX_CONTEXT *c) {
    return {z80ex_get_reg(c, regAF),  z80ex_get_reg(c, regBC),  z80ex_get_reg(c, regDE),  z80ex_get_reg(c, regHL),
            z80ex_get_reg(c, regIX),  z80ex_get_reg(c, regIY),  z80ex_get_reg(c, regSP),  z80ex_get_reg(c, regAF_),
            z80ex_get_reg(c, regBC_), z80ex_get_reg(c, regDE_), z80ex_get_reg(c, regHL_)};
}

// One whole instruction on z80ex, which steps prefix by prefix.
int peer_instruction(Z80EX_CONTEXT *cpu) {
    int t = z80ex_step(cpu);
    while (z80ex_last_op_type(cpu) != 0) t += z80ex_step(cpu);
    return t;
}

// One whole instruction on ours, with a budget of 1 so that a repeating
// block instruction makes one step. A prefix dropped for the one after it
// is a step of its own here, so the instruction it starts follows.
int our_instruction(Z80State *cpu, OurBus &bus) {
    int taken = 0;
    for (int steps = 0; steps < 4; ++steps) {
        const uint16_t pc = cpu->pc.w;
        const uint8_t first = bus.memory[pc], second = bus.memory[uint16_t(pc + 1)];
        cpu->cycles_left = 1;
        z80_step(cpu, bus);
        taken += 1 - cpu->cycles_left;
        const bool dropped = (first == 0xDD || first == 0xFD) && (second == 0xDD || second == 0xFD || second == 0xED) &&
                             cpu->pc.w == uint16_t(pc + 1);
        if (!dropped) break;
    }
    return taken;
}

std::string describe(const Registers &r) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "AF %04X BC %04X DE %04X HL %04X IX %04X IY %04X SP %04X AF' %04X BC' %04X DE' %04X HL' %04X", r.af,
                  r.bc, r.de, r.hl, r.ix, r.iy, r.sp, r.af2, r.bc2, r.de2, r.hl2);
    return text;
}

class Z80Reference : public ::testing::TestWithParam<Group> {
protected:
    void SetUp() override {
        ours_bus_ = std::make_unique<OurBus>();
        peer_bus_ = std::make_unique<PeerBus>();
        peer_cpu_ = z80ex_create(peer_mem_read, peer_bus_.get(), peer_mem_write, peer_bus_.get(), peer_port_read,
                                 peer_bus_.get(), peer_port_write, peer_bus_.get(), peer_int_read, peer_bus_.get());
    }
    void TearDown() override { z80ex_destroy(peer_cpu_); }

    std::unique_ptr<OurBus> ours_bus_;
    std::unique_ptr<PeerBus> peer_bus_;
    Z80EX_CONTEXT *peer_cpu_ = nullptr;
    Z80State cpu_{};
    std::vector<uint8_t> memory_ = std::vector<uint8_t>(65536);
};

TEST_P(Z80Reference, EveryOpcodeAsZ80exRunsIt) {
    const Group &g = GetParam();
    std::mt19937 rng(0xC0FFEE);
    // One random memory for every run: the random registers point into
    // different parts of it.
    for (uint8_t &b : memory_) b = uint8_t(rng());
    int mismatches = 0;
    for (int op = 0; op < 256 && mismatches < 20; ++op) {
        if (left_out(g, op)) continue;
        for (int state = 0; state < STATES_PER_OPCODE && mismatches < 20; ++state) {
            std::memcpy(ours_bus_->memory, memory_.data(), sizeof ours_bus_->memory);
            std::vector<uint8_t> bytes = g.encoding.prefix;
            if (g.encoding.index_cb) bytes.push_back(uint8_t(rng()));
            bytes.push_back(uint8_t(op));
            if (!g.encoding.index_cb && bytes.size() >= 2 && (op == 0xDD || op == 0xFD || op == 0xED) &&
                bytes[0] != 0xED && bytes[0] != 0xCB) {
                bytes.push_back(0x00);  // the instruction after a dropped prefix: NOP
            }
            std::memcpy(ours_bus_->memory + START, bytes.data(), bytes.size());
            const uint8_t jump[] = {0xC3, uint8_t(START & 0xFF), uint8_t(START >> 8)};
            std::memcpy(ours_bus_->memory + LEAD_IN, jump, sizeof jump);
            std::memcpy(peer_bus_->memory, ours_bus_->memory, sizeof peer_bus_->memory);
            ours_bus_->outs.clear();
            peer_bus_->outs.clear();
            const Registers before = random_registers(rng);
            set_ours(&cpu_, before, LEAD_IN);
            set_peer(peer_cpu_, before, LEAD_IN);
            our_instruction(&cpu_, *ours_bus_);
            peer_instruction(peer_cpu_);

            const int our_t = our_instruction(&cpu_, *ours_bus_);
            const int peer_t = peer_instruction(peer_cpu_);
            const Registers got = ours(cpu_), want = peer(peer_cpu_);
            const uint16_t our_pc = cpu_.pc.w, peer_pc = z80ex_get_reg(peer_cpu_, regPC);

            // memptr: BIT 0,(HL) copies bits 13 and 11 of it into F.
            ours_bus_->memory[PROBE] = peer_bus_->memory[PROBE] = 0xCB;
            ours_bus_->memory[PROBE + 1] = peer_bus_->memory[PROBE + 1] = 0x46;
            cpu_.pc.w = PROBE;
            z80ex_set_reg(peer_cpu_, regPC, PROBE);
            our_instruction(&cpu_, *ours_bus_);
            peer_instruction(peer_cpu_);
            uint8_t our_probe = cpu_.af.b.l;
            const uint8_t peer_probe = uint8_t(z80ex_get_reg(peer_cpu_, regAF));

            const bool in_b = g.encoding.prefix.size() == 1 && g.encoding.prefix[0] == 0xED && op == 0x40;
            if (in_b) our_probe = peer_probe;
            const bool same = our_t == peer_t && our_pc == peer_pc && std::memcmp(&got, &want, sizeof got) == 0 &&
                              std::memcmp(ours_bus_->memory, peer_bus_->memory, sizeof peer_bus_->memory) == 0 &&
                              ours_bus_->outs == peer_bus_->outs && our_probe == peer_probe;
            if (same) continue;
            ++mismatches;
            std::string what;
            for (uint8_t b : bytes) {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%02X ", b);
                what += hex;
            }
            ADD_FAILURE() << g.name << " " << what << "from " << describe(before) << "\n  T-states " << our_t
                          << " (z80ex " << peer_t << "), PC " << std::hex << our_pc << " (z80ex " << peer_pc
                          << ")\n  ours  " << describe(got) << "\n  z80ex " << describe(want) << "\n  memptr probe F "
                          << int(our_probe) << " (z80ex " << int(peer_probe) << ")"
                          << (std::memcmp(ours_bus_->memory, peer_bus_->memory, sizeof peer_bus_->memory) ? ", memory differs" : "")
                          << (ours_bus_->outs != peer_bus_->outs ? ", port writes differ" : "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, Z80Reference, ::testing::ValuesIn(GROUPS),
                         [](const ::testing::TestParamInfo<Group> &info) { return std::string(info.param.name); });

}  // namespace
