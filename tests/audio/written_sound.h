// Written sound: the real SDL audio device on its disk driver. The device
// plays on SDL's own audio thread, calling the program's callback, and
// writes what it plays into a file; the tests read that file back and
// listen to it. The sound chip's bytes go to a machine's sound chip
// through its port; the machine's samples are queued as it makes them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frontend/audio.h"
#include "sound_rig.h"

class WrittenSound : public ::testing::Test {
protected:
    // A fresh machine, sound on, output volume 100.
    void SetUp() override;

    // Bytes written to the sound port.
    void write(const std::vector<uint8_t> &bytes);

    // Opens the device, lets it play until it has written at least
    // `frames` frames past the first sound (or that many in all when
    // nothing sounds), closes it and returns the left samples written.
    std::vector<int16_t> play(size_t frames);

    std::unique_ptr<SoundRig> rig;
    AudioFeed *feed = nullptr;
};

// Bytes that give tone channel 0..2 the period N and the attenuation
// (0 loudest, 15 off).
std::vector<uint8_t> written_tone(int channel, int period, int attenuation);
