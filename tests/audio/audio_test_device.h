// The real SDL audio device on the dummy driver, opened once for all
// tests with one AudioFeed as its callback's context and kept paused, so
// the tests call the callback themselves.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/audio.h"

// Opens the device (once) and pauses it; sound enabled, volume 100.
// Returns the feed the device was opened with.
AudioFeed *audio_test_open_paused();

// Runs the callback with the feed over a silent stream of `frames` stereo
// frames and returns the left samples.
std::vector<int16_t> audio_test_render(AudioFeed *feed, int frames);

// Starts the feed's mixer afresh (the device is paused): silent, nothing
// pending, every channel at the start of its wave.
void audio_test_restart(AudioFeed *feed);

// Plays tone channel 0..2 at period N and volume 0..240, as the sound
// generator hands it over.
void audio_test_tone(Mixer *mixer, int channel, int period, int32_t volume);
