// Whole emulated frames: the CPU running our boot ROM and the demo
// cartridge, the line renderer for all 192 lines and the sound chip's
// frame flush; presentation and pacing are left out (no screen). The
// handheld needs 60 frames a second; the floor here is 2000 on one
// desktop core in a Release build.
//
// Also reports what the console takes for its run: the Machine value,
// measured as the heap it takes, next to its three big parts (the 64 KB
// address space, the 16 KB VRAM and the indexed frame).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/machine.h"
#include "core/psg.h"
#include "core/vdp.h"

namespace {

constexpr int BENCH_FRAMES_PER_ITERATION = 60;
constexpr int BENCH_WARM_UP_FRAMES = 600;   // past the boot ROM's title, into the demo's loop

size_t bench_heap_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Where the sound goes: the latest value of each channel, as a mixer keeps it.
struct BenchSound {
    int32_t frequency[4];
    int32_t volume[4];
};

void bench_sound_channel(void *context, int channel, int32_t frequency, int32_t volume) {
    BenchSound *sound = static_cast<BenchSound *>(context);
    if (channel < 0 || channel >= 4) return;
    sound->frequency[channel] = frequency;
    sound->volume[channel] = volume;
}

// Up to `capacity` leading bytes of a file; the count read, 0 when it cannot be opened.
size_t bench_read(const char *path, uint8_t *out, size_t capacity) {
    FILE *file = std::fopen(path, "rb");
    if (!file) return 0;
    const size_t got = std::fread(out, 1, capacity, file);
    std::fclose(file);
    return got;
}

// The one machine of the benchmark, booted and warmed up once.
struct Bench {
    Machine *machine = nullptr;
    BenchSound sound = {};
    size_t machine_bytes = 0;   // the heap the machine takes
};

Bench bench;

void bench_frame(Machine *machine) {
    machine_run_frame(machine);
    machine_flush_sound(machine);
}

const char *bench_boot() {
    if (bench.machine) return nullptr;
    static uint8_t bios[COLECO_BIOS_SIZE];
    static uint8_t cart[COLECO_CART_SIZE];
    if (bench_read(CV_ROM_DIR "/boot.rom", bios, sizeof bios) != sizeof bios) {
        return "no boot ROM " CV_ROM_DIR "/boot.rom";
    }
    const size_t cart_size = bench_read(CV_ROM_DIR "/default.rom", cart, sizeof cart);
    if (cart_size == 0) return "no demo cartridge " CV_ROM_DIR "/default.rom";

    const size_t before = bench_heap_in_use();
    Machine *machine = static_cast<Machine *>(std::malloc(sizeof(Machine)));
    if (!machine) return "out of memory";
    bench.machine_bytes = bench_heap_in_use() - before;

    const MachineDesc desc{bios, 1, nullptr, PsgSink{bench_sound_channel, &bench.sound}};
    machine_power_on(machine, &desc);
    machine_insert_cart(machine, cart, cart_size);
    for (int frame = 0; frame < BENCH_WARM_UP_FRAMES; ++frame) bench_frame(machine);
    bench.machine = machine;
    return nullptr;
}

void BM_EmulatedFrames(benchmark::State &state) {
    if (const char *error = bench_boot()) {
        state.SkipWithError(error);
        return;
    }
    Machine *machine = bench.machine;
    for (auto _ : state) {
        for (int frame = 0; frame < BENCH_FRAMES_PER_ITERATION; ++frame) bench_frame(machine);
        benchmark::DoNotOptimize(machine->vdp.frame[FRAME_WIDTH * FRAME_HEIGHT / 2]);
    }
    const double frames = static_cast<double>(state.iterations()) * BENCH_FRAMES_PER_ITERATION;
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["console_bytes"] = static_cast<double>(bench.machine_bytes);
    state.counters["expected_bytes"] =
        static_cast<double>(COLECO_MEMORY_SIZE + VDP_VRAM_SIZE + FRAME_WIDTH * FRAME_HEIGHT);
}

BENCHMARK(BM_EmulatedFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
