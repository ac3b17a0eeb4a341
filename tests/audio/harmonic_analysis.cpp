/*
 * Measures what recorded samples contain: pitch, the strength of single tones, power in a band and
 * power outside a tone's harmonics. Samples are windowed, transformed by the FFT and kept as
 * squared magnitudes for bins 0 to N/2; the later measurements take that vector and work N out
 * from its size. A tone spreads over several bins, so its energy is summed around the nearest one.
 * Pitch and the first sound are read straight from the samples. No state is kept between calls.
 */
#include "harmonic_analysis.h"

#include <cmath>
#include <complex>

namespace {

// Bins on either side of a component that its window's main lobe may
// reach: 4 for Blackman-Harris, with room for a component between bins.
constexpr int SPECTRUM_LOBE_BINS = 6;

using Complex = std::complex<double>;

// In-place radix-2 FFT; data.size() is a power of two.
void spectrum_fft(std::vector<Complex> &data) {
    const size_t n = data.size();
    // Puts the data in bit-reversed order, with j counting upwards from the top bit: for n = 8 it
    // runs 0, 4, 2, 6, 1, 5, 3, 7. The test i < j swaps each pair once; without it a second swap
    // would undo the first.
    for (size_t i = 1, j = 0; i < n; i++) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    // Joins transforms of length / 2 into ones of twice the size, so each pass relies on the one
    // before being complete.
    for (size_t length = 2; length <= n; length <<= 1) {
        const Complex turn = std::polar(1.0, -2.0 * M_PI / static_cast<double>(length));
        for (size_t i = 0; i < n; i += length) {
            Complex w = 1.0;
            for (size_t k = 0; k < length / 2; k++) {
                const Complex a = data[i + k];
                const Complex b = data[i + k + length / 2] * w;
                data[i + k] = a + b;
                data[i + k + length / 2] = a - b;
                w *= turn;
            }
        }
    }
}

// Rises from 0.00006 at i = 0 to 1 at length / 2. Its side lobes are some 92 dB down, so a strong
// tone hardly leaks into distant bins.
double spectrum_blackman_harris(size_t i, size_t length) {
    const double x = 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(length);
    return 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
}

double spectrum_hann(size_t i, size_t length) {
    return 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(length));
}

std::vector<double> spectrum_windowed_power(const std::vector<int16_t> &samples, size_t start, size_t length,
                                            double (*window)(size_t, size_t)) {
    std::vector<Complex> data(length);
    for (size_t i = 0; i < length; i++) {
        // at() throws if the samples end before start + length.
        data[i] = samples.at(start + i) * window(i, length);
    }
    spectrum_fft(data);
    // Real input makes the upper half of the transform a mirror image, so length / 2 + 1 bins hold
    // it all: 16385 for 32768 samples.
    std::vector<double> power(length / 2 + 1);
    for (size_t k = 0; k < power.size(); k++) {
        power[k] = std::norm(data[k]);
    }
    return power;
}

// The length of the transform behind a spectrum of power.size() bins.
size_t spectrum_length(const std::vector<double> &power) { return 2 * (power.size() - 1); }

double spectrum_bin(const std::vector<double> &power, double hz) {
    return hz * static_cast<double>(spectrum_length(power)) / SPECTRUM_RATE;
}

double spectrum_lobe_energy(const std::vector<double> &power, double hz) {
    const long middle = std::lround(spectrum_bin(power, hz));
    double energy = 0;
    for (long k = middle - SPECTRUM_LOBE_BINS; k <= middle + SPECTRUM_LOBE_BINS; k++) {
        if (k >= 0 && k < static_cast<long>(power.size())) energy += power[k];
    }
    return energy;
}

}  // namespace

std::vector<double> spectrum_power(const std::vector<int16_t> &samples, size_t start, size_t length) {
    return spectrum_windowed_power(samples, start, length, spectrum_blackman_harris);
}

std::vector<double> spectrum_average_power(const std::vector<int16_t> &samples, size_t start, size_t length) {
    std::vector<double> sum(length / 2 + 1, 0.0);
    int segments = 0;
    // Segments overlap by half, and a tail shorter than a segment is left out: 8 samples in
    // segments of 4 start at 0, 2 and 4. With no whole segment the result is all zeros.
    for (size_t at = start; at + length <= samples.size(); at += length / 2) {
        const std::vector<double> power = spectrum_windowed_power(samples, at, length, spectrum_hann);
        for (size_t k = 0; k < sum.size(); k++) sum[k] += power[k];
        segments++;
    }
    for (double &bin : sum) bin /= segments > 0 ? segments : 1;
    return sum;
}

double spectrum_pitch_hz(const std::vector<int16_t> &samples, size_t start, size_t length) {
    double first = -1;
    double last = -1;
    int crossings = 0;
    for (size_t i = start + 1; i < start + length && i < samples.size(); i++) {
        const double before = samples[i - 1];
        const double after = samples[i];
        if (before < 0 && after >= 0) {
            // Places the crossing between the samples by a straight line: from -100 to 300 it lies
            // a quarter of the way along.
            const double at = static_cast<double>(i - 1) + -before / (after - before);
            if (first < 0) first = at;
            last = at;
            crossings++;
        }
    }
    // n crossings enclose n - 1 periods; fewer than two give no pitch, returned as 0.
    return crossings < 2 ? 0.0 : (crossings - 1) * SPECTRUM_RATE / (last - first);
}

double spectrum_outside_harmonics_db(const std::vector<double> &power, double hz, bool odd_only) {
    std::vector<bool> harmonic(power.size(), false);
    // hz must be above zero, or h * hz never reaches the limit.
    for (int h = 1; h * hz < SPECTRUM_NYQUIST; h += odd_only ? 2 : 1) {
        const long middle = std::lround(spectrum_bin(power, h * hz));
        for (long k = middle - SPECTRUM_LOBE_BINS; k <= middle + SPECTRUM_LOBE_BINS; k++) {
            if (k >= 0 && k < static_cast<long>(power.size())) harmonic[k] = true;
        }
    }
    double outside = 0;
    for (size_t k = 0; k < power.size(); k++) {
        if (!harmonic[k]) outside += power[k];
    }
    // The reference is the fundamental alone, so -60 means a millionth of its energy. A constant
    // offset counts as outside unless bin 0 falls within a harmonic's lobe.
    return 10.0 * std::log10(outside / spectrum_lobe_energy(power, hz));
}

// A sine of amplitude a puts N a^2 / 4 times the window's mean square
// into its positive-frequency lobe (Parseval).
double spectrum_amplitude(const std::vector<double> &power, double hz) {
    const size_t length = spectrum_length(power);
    double window_square = 0;
    for (size_t i = 0; i < length; i++) {
        // The window must be the one spectrum_power applied; a spectrum from
        // spectrum_average_power would be scaled wrongly.
        const double w = spectrum_blackman_harris(i, length);
        window_square += w * w;
    }
    return std::sqrt(4.0 * spectrum_lobe_energy(power, hz) / (static_cast<double>(length) * window_square));
}

double spectrum_band_power(const std::vector<double> &power, double low, double high) {
    const long first = std::lround(spectrum_bin(power, low));
    const long last = std::lround(spectrum_bin(power, high));
    double sum = 0;
    for (long k = first; k <= last; k++) sum += power.at(k);
    // The mean per bin, both ends included, so bands of different widths compare directly.
    return sum / static_cast<double>(last - first + 1);
}

size_t spectrum_first_sound(const std::vector<int16_t> &samples) {
    size_t i = 0;
    while (i < samples.size() && samples[i] == 0) i++;
    // Equals samples.size() when all is silent.
    return i;
}
