// Whole emulated frames: the CPU running our boot ROM and the demo
// cartridge, the line renderer for all 192 lines and the sound chip's
// frame flush; presentation and pacing are left out (no screen). The
// handheld needs 60 frames a second; the floor here is 2000 on one
// desktop core in a Release build.
//
// Also reports what the console allocates for its run: the 64 KB address
// space, the 16 KB VRAM and the indexed frame.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "formats/cart.h"
#include "core/coleco.h"
#include "core/vdp.h"
#include "core/vdp_render.h"
#include "core/z80.h"

namespace {

constexpr int BENCH_FRAMES_PER_ITERATION = 60;
constexpr int BENCH_WARM_UP_FRAMES = 600;   // past the boot ROM's title, into the demo's loop

size_t bench_heap_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The console's own allocations, measured once around the two calls that
// make them; 0 when they failed.
size_t bench_console_bytes = 0;

const char *bench_boot() {
    static bool booted = false;
    if (booted) return nullptr;
    const size_t before = bench_heap_in_use();
    if (!coleco_allocate() || !vdp_render_init()) return "out of memory";
    bench_console_bytes = bench_heap_in_use() - before;

    if (!coleco_load_bios(CV_ROM_DIR "/boot.rom")) return "no boot ROM " CV_ROM_DIR "/boot.rom";
    if (!cart_load_file(CV_ROM_DIR "/default.rom")) return "no demo cartridge " CV_ROM_DIR "/default.rom";
    coleco_set_video_standard(1);
    z80_state.cycles_per_slice = coleco_state.line_cycles;
    coleco_reset();
    coleco_run_frames(BENCH_WARM_UP_FRAMES);
    booted = true;
    return nullptr;
}

void BM_EmulatedFrames(benchmark::State &state) {
    if (const char *error = bench_boot()) {
        state.SkipWithError(error);
        return;
    }
    for (auto _ : state) {
        coleco_run_frames(BENCH_FRAMES_PER_ITERATION);
        benchmark::DoNotOptimize(vdp_frame.pixels[FRAME_WIDTH * FRAME_HEIGHT / 2]);
    }
    const double frames = static_cast<double>(state.iterations()) * BENCH_FRAMES_PER_ITERATION;
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["console_bytes"] = static_cast<double>(bench_console_bytes);
    state.counters["expected_bytes"] =
        static_cast<double>(COLECO_MEMORY_SIZE + VDP_VRAM_SIZE + FRAME_WIDTH * FRAME_HEIGHT);
}

BENCHMARK(BM_EmulatedFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
