// Written sound: the real SDL audio device on its disk driver. The device
// plays on SDL's own audio thread, calling the program's callback, and
// writes what it plays into a file; the tests read that file back and
// listen to it. The sound chip's bytes go through the real sound
// generator into the mixer, handed over as they are written.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/psg.h"
#include "frontend/audio.h"

class WrittenSound : public ::testing::Test {
protected:
    // A fresh mixer, sound on, output volume 100, the sound chip reset.
    void SetUp() override;

    // Bytes written to the sound port.
    void write(const std::vector<uint8_t> &bytes);

    // Opens the device, lets it play until it has written at least
    // `frames` frames past the first sound (or that many in all when
    // nothing sounds), closes it and returns the left samples written.
    std::vector<int16_t> play(size_t frames);

    PsgState psg = {};
    PsgPeriods periods = {};
    AudioFeed *feed = nullptr;
};

// Bytes that give tone channel 0..2 the period N and the attenuation
// (0 loudest, 15 off).
std::vector<uint8_t> written_tone(int channel, int period, int attenuation);
