// CPU speed: roms/bench/bench_cpu_mix.rom run on this project's Z80 core
// (in scanline slices through z80_run_slice, as the console runs it, with
// the core compiled for the benchmark's bus) and on z80ex (instruction by
// instruction through z80ex_step), both on flat memory.
// Each reports emulated T-states per second; the program prints the ratio.
#include <benchmark/benchmark.h>
#include <z80ex/z80ex.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_program.h"
#include "bench/flat_bus.h"
#include "core/z80.h"
#include "core/z80_run.h"

namespace {

// One emulated second of the NTSC console per benchmark iteration.
constexpr int64_t BENCH_TSTATES = 3579545;
constexpr int BENCH_SLICE = 233;  // one NTSC scanline

// The project's floor for a Release build on one host core.
constexpr double FLOOR_RATIO = 1.5;
constexpr double FLOOR_TSTATES_PER_S = 300e6;

std::vector<uint8_t> read_program() { return bench_read_program(std::string(CV_ROM_DIR) + "/bench_cpu_mix.rom"); }

// T-states per second of the last run of each benchmark, for the ratio.
double core_rate;
double peer_rate;

BenchBus bench_bus;

// The machine's loop: slices until the clock's budget is used up. The
// benchmark raises no interrupts, so the slice end's vector is always none.
void bench_run(Z80State *cpu, BenchBus &bus, BenchClock *clock) {
    for (;;) {
        z80_run_slice(cpu, bus);
        const bool done = bench_slice_end(cpu, clock);
        cpu->cycles_left = cpu->cycles_per_slice;
        if (done) return;
    }
}

void BM_Z80Core(benchmark::State &state) {
    const std::vector<uint8_t> program = read_program();
    if (program.empty()) {
        state.SkipWithError("cannot read bench_cpu_mix.rom");
        return;
    }
    int64_t total = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bench_load_program(bench_bus.memory, program);
        Z80State cpu{};
        cpu.cycles_per_slice = BENCH_SLICE;
        z80_reset(&cpu);
        BenchClock clock{0, BENCH_TSTATES};
        bench_run(&cpu, bench_bus, &clock);
        total += clock.tstates_run;
    }
    core_rate = double(total) / bench_seconds_since(start);
    state.counters["Tstates_per_s"] = benchmark::Counter(double(total), benchmark::Counter::kIsRate);
}

// z80ex's machine: its callbacks get this record as their user data.
struct PeerMachine {
    uint8_t memory[65536];
};

Z80EX_BYTE peer_mem_read(Z80EX_CONTEXT *, Z80EX_WORD address, int, void *machine) {
    return static_cast<PeerMachine *>(machine)->memory[address];
}
void peer_mem_write(Z80EX_CONTEXT *, Z80EX_WORD address, Z80EX_BYTE value, void *machine) {
    static_cast<PeerMachine *>(machine)->memory[address] = value;
}
Z80EX_BYTE peer_port_read(Z80EX_CONTEXT *, Z80EX_WORD, void *) { return 0xFF; }
void peer_port_write(Z80EX_CONTEXT *, Z80EX_WORD, Z80EX_BYTE, void *) {}
Z80EX_BYTE peer_int_read(Z80EX_CONTEXT *, void *) { return 0xFF; }

PeerMachine peer_machine;

void BM_Z80ex(benchmark::State &state) {
    const std::vector<uint8_t> program = read_program();
    if (program.empty()) {
        state.SkipWithError("cannot read bench_cpu_mix.rom");
        return;
    }
    Z80EX_CONTEXT *cpu = z80ex_create(peer_mem_read, &peer_machine, peer_mem_write, &peer_machine,
                                      peer_port_read, nullptr, peer_port_write, nullptr, peer_int_read,
                                      nullptr);
    int64_t total = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bench_load_program(peer_machine.memory, program);
        z80ex_reset(cpu);
        int64_t tstates = 0;
        while (tstates < BENCH_TSTATES) tstates += z80ex_step(cpu);
        total += tstates;
    }
    peer_rate = double(total) / bench_seconds_since(start);
    state.counters["Tstates_per_s"] = benchmark::Counter(double(total), benchmark::Counter::kIsRate);
    z80ex_destroy(cpu);
}

BENCHMARK(BM_Z80Core)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Z80ex)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (!bench_run_registered(argc, argv)) return 1;
    if (core_rate > 0 && peer_rate > 0) {
        double ratio = core_rate / peer_rate;
        bool floor_met = ratio >= FLOOR_RATIO && core_rate >= FLOOR_TSTATES_PER_S;
        std::printf("Z80 core %.0f million T-states/s, z80ex %.0f million T-states/s, ratio %.2f (%s)\n",
                    core_rate / 1e6, peer_rate / 1e6, ratio,
                    floor_met ? "meets the floor of 1.5x and 300 million" : "BELOW the floor of 1.5x and 300 million");
    }
    return 0;
}
