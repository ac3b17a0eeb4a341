// The machine's sound: one emulated second of sound (44100 stereo frames)
// for each register setting of tools/sound_cases.h, both chips running on
// the CPU clock and their steps made into samples, on a machine whose CPU
// idles. "silent" is what the rest of the frame costs. For counting
// instructions use bench/sound_cost.py (callgrind on tools' sound_cost).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tools/sound_cases.h"

namespace {

void BM_SoundOneSecond(benchmark::State &state, const SoundCase *sound_case) {
    std::unique_ptr<Machine> machine = std::make_unique<Machine>();
    sound_case_start(machine.get(), *sound_case);
    for (auto _ : state) {
        sound_case_play(machine.get(), 44100);
        benchmark::ClobberMemory();
    }
    state.counters["sound_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

const int bench_registered = [] {
    for (size_t i = 0; i < sound_case_count; i++) {
        benchmark::RegisterBenchmark((std::string("BM_SoundOneSecond/") + sound_cases[i].name).c_str(),
                                     BM_SoundOneSecond, &sound_cases[i])
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
