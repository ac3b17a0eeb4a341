// Listening to written sound: spectra, pitch and loudness of 44100 Hz
// 16-bit samples, for the audio tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr double SPECTRUM_RATE = 44100.0;
constexpr double SPECTRUM_NYQUIST = SPECTRUM_RATE / 2;
constexpr double SPECTRUM_CHIP_CLOCK = 3579545.0;

// The chip's tone of period N, in Hz.
inline double spectrum_tone_hz(int period) { return SPECTRUM_CHIP_CLOCK / (32.0 * period); }

// Power of each bin 0..length/2 of `length` samples (a power of two) from
// `start`, under a 4-term Blackman-Harris window: its side lobes are
// 92 dB down, so a strong tone leaks nothing into bins 5 or more away.
std::vector<double> spectrum_power(const std::vector<int16_t> &samples, size_t start, size_t length);

// The same, averaged over the Hann-windowed segments of `length` samples
// (half overlapping) that fit from `start` on: a smooth noise spectrum.
std::vector<double> spectrum_average_power(const std::vector<int16_t> &samples, size_t start, size_t length);

// Average frequency from the first to the last rising zero crossing of
// `length` samples from `start`, each crossing placed between its two
// samples by linear interpolation; 0 with fewer than two crossings.
double spectrum_pitch_hz(const std::vector<int16_t> &samples, size_t start, size_t length);

// How clean a periodic sound of fundamental `hz` is in a spectrum from
// spectrum_power: the energy of every bin farther than a window's main
// lobe from the fundamental and from its harmonics below 22050 Hz (the
// odd ones only, or all), relative to the fundamental's, in dB.
double spectrum_outside_harmonics_db(const std::vector<double> &power, double hz, bool odd_only);

// Amplitude (the peak of the sine) of the component at `hz` in a spectrum
// from spectrum_power.
double spectrum_amplitude(const std::vector<double> &power, double hz);

// Mean power of the bins from `low` to `high` Hz.
double spectrum_band_power(const std::vector<double> &power, double low, double high);

// The first sample that is not 0, or samples.size().
size_t spectrum_first_sound(const std::vector<int16_t> &samples);
