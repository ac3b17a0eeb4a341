// The mixer's cost: one emulated second of sound (44100 stereo frames,
// mixed in the device's 1024-frame pieces) with all four channels playing
// at full volume, three tones and the noise, as the audio callback mixes
// it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "frontend/audio.h"
#include "frontend/mixer.h"

namespace {

AudioFeed bench_feed;   // large; kept out of the stack

// Three tones of a chord and the noise at clock / 512: every channel
// changes its level several hundred to several thousand times a second.
void bench_play_four_channels(Mixer *mixer) {
    mixer_init(mixer);
    mixer_reset(mixer);
    mixer_set_channel(mixer, 0, 131072 / (254 + 1), 240);   // 440 Hz
    mixer_set_channel(mixer, 1, 131072 / (170 + 1), 240);   // 658 Hz
    mixer_set_channel(mixer, 2, 131072 / (60 + 1), 240);    // 1864 Hz
    mixer_set_channel(mixer, 3, 20000, 240);                // noise, 6991 shifts a second
}

void BM_MixOneSecondFourChannels(benchmark::State &state) {
    Mixer *mixer = &bench_feed.mixer;
    bench_play_four_channels(mixer);
    for (auto _ : state) {
        int frames = MIXER_SAMPLE_RATE;
        while (frames > 0) {
            const int piece = frames < AUDIO_SAMPLES ? frames : AUDIO_SAMPLES;
            const MixerSnapshot snapshot = mixer_snapshot(mixer);
            mixer_render(mixer, snapshot, bench_feed.buffer, piece);
            frames -= piece;
        }
        benchmark::DoNotOptimize(bench_feed.buffer);
        benchmark::ClobberMemory();
    }
    state.counters["sound_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixOneSecondFourChannels)->Unit(benchmark::kMillisecond);
// Exactly ten seconds of sound, for counting instructions: run it alone
// (--benchmark_filter=iterations:10) under valgrind's callgrind with
// --toggle-collect='mixer_render*' and divide the count by ten.
BENCHMARK(BM_MixOneSecondFourChannels)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
