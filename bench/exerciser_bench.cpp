// CPU speed on the instruction exercisers of roms/cpu: every instruction
// group, the prefixed and the repeating block forms included, run to the
// end on this project's Z80 core (in scanline slices through z80_run_slice)
// and on z80ex (instruction by instruction through z80ex_step), both on
// flat memory with the exercisers' port map (port p reads p XOR 0xFF, the
// interrupts they ask for delivered). Both run them as a reference core
// does (the mode port reads 1): the cases of this project's own rules, which
// z80ex does not follow, are skipped on both, so both run the same
// instructions. Where cpu_bench's mix is a short loop, this walks thousands
// of different instructions once each.
// Each reports emulated T-states per second of running (the programs'
// loading left out); the program prints the ratio and whether every
// exerciser passed on both cores.
#include <benchmark/benchmark.h>
#include <z80ex/z80ex.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_program.h"
#include "core/z80.h"
#include "core/z80_run.h"

namespace {

const char *const EXERCISERS[] = {
    "z80_alu8",  "z80_alu16",    "z80_daa",     "z80_rotate_shift", "z80_bit_ops", "z80_block",
    "z80_index", "z80_index_cb", "z80_ed_misc", "z80_stack_jumps",  "z80_loads",   "z80_timing",
};

// The exercisers' ports (roms/include/z80_check.inc).
constexpr uint8_t CHK_PORT_DONE = 0x02;
constexpr uint8_t CHK_PORT_IRQ = 0x05;
constexpr uint8_t CHK_PORT_MODE = 0xFF;
constexpr uint8_t CHK_MODE_REFERENCE = 1;
constexpr uint8_t CHK_PASS = 'P';
constexpr int CHK_DONE_BYTES = 3;

constexpr int BENCH_SLICE = 233;                  // one NTSC scanline
constexpr int64_t BENCH_MAX_TSTATES = 40000000;   // far beyond the longest exerciser
constexpr int BENCH_NO_IRQ = -1;

std::vector<std::vector<uint8_t>> read_programs() {
    std::vector<std::vector<uint8_t>> programs;
    for (const char *name : EXERCISERS) {
        const std::string path = std::string(CV_ROM_DIR) + "/" + name + ".rom";
        std::vector<uint8_t> bytes = bench_read_program(path);
        if (bytes.empty() || bytes.size() > 0x8000) return {};
        programs.push_back(std::move(bytes));
    }
    return programs;
}

// What a program told the machine through its ports.
struct ExerciserPorts {
    int done_bytes;
    uint8_t verdict;   // the first byte on the done port
    int irq;           // vector asked for, BENCH_NO_IRQ if none
};

uint8_t ports_read(uint8_t port) { return port == CHK_PORT_MODE ? CHK_MODE_REFERENCE : uint8_t(port ^ 0xFF); }

void ports_written(ExerciserPorts *ports, uint8_t port, uint8_t value) {
    if (port == CHK_PORT_DONE && ports->done_bytes++ == 0) ports->verdict = value;
    if (port == CHK_PORT_IRQ) ports->irq = value;
}

struct ExerciserBus {
    uint8_t memory[65536];
    ExerciserPorts ports;

    uint8_t mem_read(uint16_t address) { return memory[address]; }
    void mem_write(uint16_t address, uint8_t value) { memory[address] = value; }
    uint8_t port_read(uint8_t port) { return ports_read(port); }
    void port_write(uint8_t port, uint8_t value) { ports_written(&ports, port, value); }
};

double core_rate, peer_rate;
int core_passed, peer_passed;

// The rates count the time the CPUs run; loading a program (a 64 KB clear
// and a copy) is left out for both.
double core_seconds, peer_seconds;

ExerciserBus core_bus;

// One exerciser on our core, as the machine runs it: slices, and the
// requested interrupt offered at the slice end. Returns the T-states run.
int64_t core_run(const std::vector<uint8_t> &program) {
    bench_load_program(core_bus.memory, program);
    core_bus.ports = {0, 0, BENCH_NO_IRQ};
    Z80State cpu{};
    cpu.cycles_per_slice = BENCH_SLICE;
    z80_reset(&cpu);
    int64_t tstates = 0;
    const auto start = std::chrono::steady_clock::now();
    while (core_bus.ports.done_bytes < CHK_DONE_BYTES && tstates < BENCH_MAX_TSTATES) {
        z80_run_slice(&cpu, core_bus);
        tstates += cpu.cycles_per_slice - cpu.cycles_left;
        cpu.cycles_left = cpu.cycles_per_slice;
        if (core_bus.ports.irq != BENCH_NO_IRQ) {
            z80_interrupt(&cpu, core_bus, uint16_t(core_bus.ports.irq));
            core_bus.ports.irq = BENCH_NO_IRQ;
        }
    }
    core_seconds += bench_seconds_since(start);
    if (core_bus.ports.verdict == CHK_PASS) ++core_passed;
    return tstates;
}

void BM_Z80CoreExercisers(benchmark::State &state) {
    const auto programs = read_programs();
    if (programs.empty()) {
        state.SkipWithError("cannot read the exercisers in " CV_ROM_DIR);
        return;
    }
    int64_t total = 0;
    core_seconds = 0;
    for (auto _ : state) {
        core_passed = 0;
        for (const auto &program : programs) total += core_run(program);
    }
    core_rate = double(total) / core_seconds;
    state.counters["Tstates_per_s"] = benchmark::Counter(double(total), benchmark::Counter::kIsRate);
}

struct PeerMachine {
    uint8_t memory[65536];
    ExerciserPorts ports;
};

Z80EX_BYTE peer_mem_read(Z80EX_CONTEXT *, Z80EX_WORD address, int, void *machine) {
    return static_cast<PeerMachine *>(machine)->memory[address];
}
void peer_mem_write(Z80EX_CONTEXT *, Z80EX_WORD address, Z80EX_BYTE value, void *machine) {
    static_cast<PeerMachine *>(machine)->memory[address] = value;
}
Z80EX_BYTE peer_port_read(Z80EX_CONTEXT *, Z80EX_WORD port, void *) { return ports_read(uint8_t(port)); }
void peer_port_write(Z80EX_CONTEXT *, Z80EX_WORD port, Z80EX_BYTE value, void *machine) {
    ports_written(&static_cast<PeerMachine *>(machine)->ports, uint8_t(port), value);
}
Z80EX_BYTE peer_int_read(Z80EX_CONTEXT *, void *machine) {
    const int irq = static_cast<PeerMachine *>(machine)->ports.irq;
    return Z80EX_BYTE(irq == BENCH_NO_IRQ ? 0xFF : irq);
}

PeerMachine peer_machine;

// The same program on z80ex, the interrupt offered after every instruction
// until it is taken.
int64_t peer_run(Z80EX_CONTEXT *cpu, const std::vector<uint8_t> &program) {
    bench_load_program(peer_machine.memory, program);
    peer_machine.ports = {0, 0, BENCH_NO_IRQ};
    z80ex_reset(cpu);
    int64_t tstates = 0;
    const auto start = std::chrono::steady_clock::now();
    while (peer_machine.ports.done_bytes < CHK_DONE_BYTES && tstates < BENCH_MAX_TSTATES) {
        tstates += z80ex_step(cpu);
        if (peer_machine.ports.irq != BENCH_NO_IRQ && z80ex_int_possible(cpu)) {
            tstates += z80ex_int(cpu);
            peer_machine.ports.irq = BENCH_NO_IRQ;
        }
    }
    peer_seconds += bench_seconds_since(start);
    if (peer_machine.ports.verdict == CHK_PASS) ++peer_passed;
    return tstates;
}

void BM_Z80exExercisers(benchmark::State &state) {
    const auto programs = read_programs();
    if (programs.empty()) {
        state.SkipWithError("cannot read the exercisers in " CV_ROM_DIR);
        return;
    }
    Z80EX_CONTEXT *cpu = z80ex_create(peer_mem_read, &peer_machine, peer_mem_write, &peer_machine,
                                      peer_port_read, &peer_machine, peer_port_write, &peer_machine,
                                      peer_int_read, &peer_machine);
    int64_t total = 0;
    peer_seconds = 0;
    for (auto _ : state) {
        peer_passed = 0;
        for (const auto &program : programs) total += peer_run(cpu, program);
    }
    peer_rate = double(total) / peer_seconds;
    state.counters["Tstates_per_s"] = benchmark::Counter(double(total), benchmark::Counter::kIsRate);
    z80ex_destroy(cpu);
}

BENCHMARK(BM_Z80CoreExercisers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Z80exExercisers)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (!bench_run_registered(argc, argv)) return 1;
    const int count = int(sizeof EXERCISERS / sizeof EXERCISERS[0]);
    if (core_rate > 0 && peer_rate > 0) {
        std::printf("exercisers: Z80 core %.0f million T-states/s, z80ex %.0f million T-states/s, ratio %.2f\n",
                    core_rate / 1e6, peer_rate / 1e6, core_rate / peer_rate);
        std::printf("passed: %d of %d on our core, %d of %d on z80ex\n", core_passed, count, peer_passed, count);
    }
    return (core_rate > 0 && core_passed != count) ? 1 : 0;
}
