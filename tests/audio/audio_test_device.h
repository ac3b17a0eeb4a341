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

// Empties the feed's ring (the device is paused): nothing queued, waiting
// for its target again.
void audio_test_restart(AudioFeed *feed);
