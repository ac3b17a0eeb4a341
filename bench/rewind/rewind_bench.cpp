// The rewind buffer over ten minutes of play (36000 frames) of the demo
// cartridge and of a busier one, a push after every frame, in the desktop's 16 MB and the
// handheld's 8 MB. Reports the most the buffer held (never above what it
// reserved, which is never above its budget) and the fewest seconds it
// could step back once it was full: the desktop needs 60, the handheld 20.
// Also the time of a frame alone, with a push, and with run-ahead 2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "frontend/rewind/rewind_buffer.h"
#include "frontend/rewind/run_ahead.h"
#include "rewind_play.h"

namespace {

constexpr uint32_t TEN_MINUTES = 10 * 60 * 60;
constexpr uint32_t WARM_UP = 600;   // past the boot ROM's title, into the demo's loop
constexpr double FRAMES_PER_SECOND = 60.0;

// The demo, and a busier picture: graphics II redrawn every frame.
const char *const CARTRIDGES[] = {"default", "bench_mode_graphics2"};

void BM_RewindTenMinutes(benchmark::State &state) {
    const size_t budget = static_cast<size_t>(state.range(0)) << 20;
    const char *cart = CARTRIDGES[state.range(1)];
    state.SetLabel(cart);
    for (auto _ : state) {
        Machine *machine = rewind_play_boot(cart);
        RewindBuffer buffer;
        if (!machine || !rewind_init(&buffer, budget)) {
            state.SkipWithError("no demo cartridge or no memory");
            std::free(machine);
            return;
        }
        size_t peak = 0;
        uint32_t fewest_steps = TEN_MINUTES;   // once full
        bool full = false;
        for (uint32_t frame = 0; frame < TEN_MINUTES; ++frame) {
            rewind_play_frame(machine, frame);
            const uint32_t before = rewind_steps(&buffer);
            rewind_push(&buffer, machine);
            peak = std::max(peak, rewind_bytes_used(&buffer));
            full = full || (before > 0 && rewind_steps(&buffer) <= before);
            if (full) fewest_steps = std::min(fewest_steps, rewind_steps(&buffer));
        }
        state.counters["budget_bytes"] = static_cast<double>(budget);
        state.counters["reserved_bytes"] = static_cast<double>(rewind_bytes_reserved(&buffer));
        state.counters["peak_bytes"] = static_cast<double>(peak);
        state.counters["seconds_held"] = (full ? fewest_steps : rewind_steps(&buffer)) / FRAMES_PER_SECOND;
        state.counters["ring_bytes_per_frame"] =
            static_cast<double>(buffer.ring_used) / std::max<uint32_t>(1, rewind_steps(&buffer));
        rewind_free(&buffer);
        std::free(machine);
    }
}
BENCHMARK(BM_RewindTenMinutes)
    ->ArgNames({"MB", "cart"})
    ->Args({16, 0})
    ->Args({8, 0})
    ->Args({16, 1})
    ->Args({8, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// mode 0: the frame alone; 1: and a push; 2: and run-ahead 2.
void BM_FrameWith(benchmark::State &state) {
    const int mode = static_cast<int>(state.range(0));
    Machine *machine = rewind_play_boot("default");
    RewindBuffer buffer;
    RunAhead ahead;
    if (!machine || !rewind_init(&buffer, REWIND_DESKTOP_BYTES) || !run_ahead_init(&ahead)) {
        state.SkipWithError("no demo cartridge or no memory");
        std::free(machine);
        return;
    }
    uint32_t frame = 0;
    for (; frame < WARM_UP; ++frame) rewind_play_frame(machine, frame);
    for (auto _ : state) {
        rewind_play_frame(machine, frame++);
        if (mode == 1) rewind_push(&buffer, machine);
        if (mode == 2) benchmark::DoNotOptimize(run_ahead_picture(&ahead, machine, 2));
    }
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    run_ahead_free(&ahead);
    rewind_free(&buffer);
    std::free(machine);
}
BENCHMARK(BM_FrameWith)->ArgName("alone0_push1_ahead2")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
