// The four-channel mixer behind the audio device: three square-wave tones
// and one white-noise channel, each with a frequency and a volume that the
// sound generator hands over once per frame.
#pragma once

#include <cstdint>

// Silences all four channels and rebuilds the noise table.
void mixer_reset();

// The sound generator's sink: channel 0..3 (3 noise), frequency value
// (0 silent), volume 0..240.
void mixer_set_channel(int channel, int32_t frequency, int32_t volume);
