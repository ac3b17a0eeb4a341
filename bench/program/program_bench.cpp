// The whole program, headless: SDL's dummy video and audio drivers, the
// program's own start-up (platform, splash, keypad skin, audio device,
// renderer, machine start with our boot ROM and the demo cartridge, the
// first frame's main menu) in a copy of its program directory whose
// "set/default.set" switches the speed limiter off (cv_speed_limiter=0).
// Then whole frames: CPU, line renderer, sound hand-over, presentation
// (1:1 or stretched, then the flip) and pacing. Every frame is presented
// (psp_skip_max_frame 0).
//
// The flip shows the 320x240 screen in a desktop window scaled by
// CV_SCALE; headless there is no window to enlarge, so the benchmark runs
// at the handheld's own size (CV_SCALE=1) unless CV_SCALE is set. At
// CV_SCALE=3 most of a frame goes into SDL converting the 960x720 window
// picture to the dummy driver's 32-bit format.
//
// Figures: presented frames per second in normal and in stretched mode,
// on one core (the process, audio thread included, is pinned to the core
// it starts on), and the peak resident memory of the whole process
// (getrusage). Floors: 1000 frames a second in a Release build, 64 MB.
// With run-ahead 2 the same floor holds, with three frames run for each.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/app.h"
#include "platform/hw.h"

namespace fs = std::filesystem;

namespace {

constexpr int BENCH_FRAMES_PER_ITERATION = 60;
constexpr int BENCH_WARM_UP_FRAMES = 600;   // past the boot ROM, into the demo's loop
constexpr double BENCH_FLOOR_FPS = 1000;
constexpr double BENCH_MEMORY_LIMIT_MB = 64;

void bench_pin_to_one_core() {
    cpu_set_t set;
    CPU_ZERO(&set);
    const int cpu = sched_getcpu();
    CPU_SET(cpu < 0 ? 0 : cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

fs::path bench_folder;

void bench_remove_program_copy() {
    std::error_code error;
    fs::remove_all(bench_folder, error);
}

// A fresh copy of the program directory as the working directory, removed
// at exit.
const char *bench_enter_program_copy() {
    const fs::path folder = fs::temp_directory_path() / ("colecowiz_bench_" + std::to_string(getpid()));
    bench_folder = folder;
    std::atexit(bench_remove_program_copy);
    std::error_code error;
    fs::remove_all(folder, error);
    fs::copy(CV_PROGRAM_DIR, folder, fs::copy_options::recursive, error);
    if (error || !fs::exists(folder / "coleco.rom")) return "no program directory " CV_PROGRAM_DIR;
    std::ofstream(folder / "set" / "default.set") << "cv_speed_limiter=0\n";
    fs::current_path(folder);
    return nullptr;
}

App *bench_app = nullptr;

// The whole program loop for `frames` frames.
void bench_run_frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        app_frame(bench_app);
    }
}

// The program's start-up, as app_main runs it, then a warm-up in the game
// instead of running for ever.
const char *bench_start_program() {
    static bool started = false;
    static const char *failure = nullptr;
    if (started) return failure;
    started = true;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("CV_SCALE", "1", 0);
    bench_pin_to_one_core();
    if ((failure = bench_enter_program_copy())) return failure;
    hw_init();
    bench_app = new App();
    if (!app_create(bench_app)) return failure = "app_create failed";
    if (!app_start_platform(bench_app)) return failure = "app_start_platform failed";
    if (!app_power_on(bench_app)) return failure = "app_power_on failed";
    if (bench_app->options.cv_speed_limiter != 0) return failure = "set/default.set did not switch the limiter off";
    if (bench_app->options.psp_skip_max_frame != 0) return failure = "frames are being skipped";
    // The first frame would open the main menu and wait for a button: the
    // benchmark starts in the game.
    bench_app->input.kbd.first_frame = 0;
    bench_run_frames(BENCH_WARM_UP_FRAMES);
    return nullptr;
}

double bench_max_rss_mb() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;   // ru_maxrss is in kilobytes
}

void BM_PresentedFrames(benchmark::State &state) {
    if (const char *error = bench_start_program()) {
        state.SkipWithError(error);
        return;
    }
    bench_app->options.cv_render_mode = static_cast<int32_t>(state.range(0));
    bench_app->options.cv_run_ahead = static_cast<int32_t>(state.range(1));
    for (auto _ : state) {
        bench_run_frames(BENCH_FRAMES_PER_ITERATION);
    }
    const double frames = static_cast<double>(state.iterations()) * BENCH_FRAMES_PER_ITERATION;
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["floor_fps"] = BENCH_FLOOR_FPS;
    state.counters["max_rss_MB"] = bench_max_rss_mb();
    state.counters["limit_MB"] = BENCH_MEMORY_LIMIT_MB;
    const char *scale = std::getenv("CV_SCALE");
    state.SetLabel(std::string(state.range(0) ? "stretched" : "normal") + ", run-ahead " +
                   std::to_string(state.range(1)) + ", CV_SCALE=" + (scale ? scale : "?"));
}

// Run-ahead 2 runs three frames for each one presented: the demo must still
// go well past 60 frames a second.
BENCHMARK(BM_PresentedFrames)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 2})
    ->ArgNames({"render_mode", "run_ahead"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
