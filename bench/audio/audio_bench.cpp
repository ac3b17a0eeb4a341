// The mixer's cost: one emulated second of sound (44100 stereo frames,
// mixed in the device's 1024-frame pieces) with all four channels playing
// at full volume, as the audio callback mixes it. The cost grows with the
// number of level changes: "chord" is an ordinary four-channel sound,
// "highest" the chip's highest tones with the fastest noise, the worst a
// game can ask for.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "frontend/audio.h"
#include "frontend/mixer.h"

namespace {

AudioFeed bench_feed;   // large; kept out of the stack

int32_t bench_tone(int period) { return 131072 / (period + 1); }

// Three tones of a chord and the noise at clock / 512: every channel
// changes its level several hundred to several thousand times a second.
void bench_chord(Mixer *mixer) {
    mixer_set_channel(mixer, 0, bench_tone(254), 240);   // 440 Hz
    mixer_set_channel(mixer, 1, bench_tone(170), 240);   // 658 Hz
    mixer_set_channel(mixer, 2, bench_tone(60), 240);    // 1864 Hz
    mixer_set_channel(mixer, 3, 20000, 240);             // noise, 6991 shifts a second
}

// Tones of periods 10, 9 and 8 (11.2 to 14 kHz) and the noise following
// tone 2: some 90000 level changes a second.
void bench_highest(Mixer *mixer) {
    mixer_set_channel(mixer, 0, bench_tone(10), 240);
    mixer_set_channel(mixer, 1, bench_tone(9), 240);
    mixer_set_channel(mixer, 2, bench_tone(8), 240);
    mixer_set_channel(mixer, 3, bench_tone(8), 240);     // noise, 13983 shifts a second
}

void BM_MixOneSecond(benchmark::State &state, void (*play)(Mixer *)) {
    Mixer *mixer = &bench_feed.mixer;
    mixer_init(mixer);
    play(mixer);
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

BENCHMARK_CAPTURE(BM_MixOneSecond, chord, bench_chord)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MixOneSecond, highest, bench_highest)->Unit(benchmark::kMillisecond);
// Exactly ten seconds of sound, for counting instructions: run one alone
// (--benchmark_filter=chord/iterations:10) under valgrind's callgrind with
// --toggle-collect='mixer_render*' and divide the count by ten.
BENCHMARK_CAPTURE(BM_MixOneSecond, chord, bench_chord)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MixOneSecond, highest, bench_highest)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
