// The step kernel, adding steps, and the output stage.
#include "core/sound_steps.h"

#include <cmath>
#include <cstring>


// The kernel is the integral of a Kaiser-windowed sinc. Its cutoff sits
// where the window's transition band ends just at half the sample rate:
// from 22050 Hz up everything is at least 79 dB down, so what a
// square wave has above that cannot fold back audibly, while the band up
// to about 15 kHz passes unchanged.
constexpr int SOUND_STEPS_HALF_WIDTH = 15;        // the windowed sinc spans +-15 frames
constexpr double SOUND_STEPS_CUTOFF = 0.415;      // cycles per frame at half height: 18.3 kHz
constexpr double SOUND_STEPS_KAISER_BETA = 7.6;   // window shape for some 80 dB of stop band

// Grid points per frame where the integral is taken: one per phase.
constexpr int SOUND_STEPS_GRID = SOUND_STEPS_PHASES;
constexpr int SOUND_STEPS_GRID_POINTS = 2 * SOUND_STEPS_HALF_WIDTH * SOUND_STEPS_GRID;
constexpr int32_t SOUND_STEPS_WHOLE = 1 << SOUND_STEPS_KERNEL_BITS;

// Modified Bessel function of the first kind, order 0, from its series.
static double sound_steps_bessel_i0(double x) {
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; term > 1e-12 * sum; k++) {
        const double half = x / (2.0 * k);
        term *= half * half;
        sum += term;
    }
    return sum;
}

// The windowed sinc (the band-limited impulse) at x frames from its middle.
static double sound_steps_impulse(double x) {
    const double ratio = x / SOUND_STEPS_HALF_WIDTH;
    if (ratio <= -1.0 || ratio >= 1.0) {
        return 0.0;
    }
    const double sinc = x == 0.0 ? 2.0 * SOUND_STEPS_CUTOFF : std::sin(2.0 * M_PI * SOUND_STEPS_CUTOFF * x) / (M_PI * x);
    const double window = sound_steps_bessel_i0(SOUND_STEPS_KAISER_BETA * std::sqrt(1.0 - ratio * ratio)) /
                          sound_steps_bessel_i0(SOUND_STEPS_KAISER_BETA);
    return sinc * window;
}

// The band-limited step at each grid point, in 1/32768 of a step: 0 at
// the kernel's start, exactly a whole step at its end, so that every
// phase of the kernel adds up to exactly one step.
static void sound_steps_integrate(int32_t *step) {
    double integral[SOUND_STEPS_GRID_POINTS + 1];
    const double spacing = 1.0 / SOUND_STEPS_GRID;
    integral[0] = 0.0;
    for (int m = 0; m < SOUND_STEPS_GRID_POINTS; m++) {   // Simpson's rule between grid points
        const double a = -SOUND_STEPS_HALF_WIDTH + m * spacing;
        integral[m + 1] = integral[m] + spacing / 6.0 *
                                            (sound_steps_impulse(a) + 4.0 * sound_steps_impulse(a + spacing / 2) +
                                             sound_steps_impulse(a + spacing));
    }
    const double total = integral[SOUND_STEPS_GRID_POINTS];
    for (int m = 0; m <= SOUND_STEPS_GRID_POINTS; m++) {
        step[m] = static_cast<int32_t>(std::lround(integral[m] / total * SOUND_STEPS_WHOLE));
    }
}

// A step at phase p (p / 128 of a frame after frame 0) adds to frame k the
// rise of the band-limited step over the frame before k: the step's
// values at grid points (k + 1) x 128 - p and k x 128 - p, which puts the
// step's middle SOUND_STEPS_DELAY frames late.
static int32_t sound_steps_share(const int32_t *step, int phase, int tap) {
    const auto at = [step](int m) {
        return m <= 0 ? 0 : m >= SOUND_STEPS_GRID_POINTS ? SOUND_STEPS_WHOLE : step[m];
    };
    const int first = (tap + SOUND_STEPS_HALF_WIDTH - SOUND_STEPS_DELAY) * SOUND_STEPS_GRID - phase;
    return at(first) - at(first - SOUND_STEPS_GRID);
}

static SoundStepKernel sound_steps_build_kernel() {
    // At every phase the first tap starts before the kernel and the last
    // ends after it.
    static_assert(SOUND_STEPS_DELAY >= SOUND_STEPS_HALF_WIDTH - 1, "the first tap starts too late");
    static_assert(SOUND_STEPS_TAPS >= SOUND_STEPS_HALF_WIDTH + SOUND_STEPS_DELAY + 2, "the last tap ends too early");
    int32_t step[SOUND_STEPS_GRID_POINTS + 1];
    sound_steps_integrate(step);
    SoundStepKernel kernel;
    for (int p = 0; p < SOUND_STEPS_PHASES; p++) {
        for (int k = 0; k < SOUND_STEPS_TAPS; k++) {
            const int32_t here = sound_steps_share(step, p, k);
            const int32_t next = sound_steps_share(step, p + 1, k);
            kernel.phase[p].pair[k][0] = static_cast<int16_t>(here);
            kernel.phase[p].pair[k][1] = static_cast<int16_t>(next);
        }
    }
    return kernel;
}

const SoundStepKernel *sound_steps_kernel() {
    static const SoundStepKernel kernel = sound_steps_build_kernel();
    return &kernel;
}

static void sound_steps_build_sine(int16_t *table) {
    for (int k = 0; k <= SOUND_SINE_SIZE; k++) {
        table[k] = static_cast<int16_t>(std::lround(32767.0 * std::sin(2.0 * M_PI * k / SOUND_SINE_SIZE)));
    }
}

const int16_t *sound_steps_sine_table() {
    static int16_t table[SOUND_SINE_SIZE + 1];
    static const bool built = (sound_steps_build_sine(table), true);
    (void)built;
    return table;
}

void sound_steps_clear(SoundSteps *steps) {
    memset(steps->delta, 0, sizeof steps->delta);
    steps->sum = 0;
}

// The sum of all steps so far, less what has leaked away: each frame
// 1/1024 of it, a first-order high-pass whose corner is 44100 / (2 pi
// 1024), about 7 Hz.
void sound_steps_read(SoundSteps *steps, int16_t *out, int frames) {
    int64_t sum = steps->sum;
    for (int i = 0; i < frames; i++) {
        sum += steps->delta[i];
        sum -= sum >> SOUND_STEPS_LEAK_SHIFT;
        int64_t sample = (sum + (1 << (SOUND_STEPS_KERNEL_BITS - 1))) >> SOUND_STEPS_KERNEL_BITS;
        // The chips leave room for their overshoot, so this never cuts
        // their sound; it only keeps an overflow from wrapping round.
        sample = sample > INT16_MAX ? INT16_MAX : sample < INT16_MIN ? INT16_MIN : sample;
        out[2 * i] = static_cast<int16_t>(sample);
        out[2 * i + 1] = static_cast<int16_t>(sample);
    }
    steps->sum = sum;
    memmove(steps->delta, steps->delta + frames, SOUND_STEPS_TAPS * sizeof steps->delta[0]);
    memset(steps->delta + SOUND_STEPS_TAPS, 0, static_cast<size_t>(frames) * sizeof steps->delta[0]);
}
