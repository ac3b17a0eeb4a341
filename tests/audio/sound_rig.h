// A machine to listen to: no BIOS (a JR $ at 0x0000 keeps the CPU idle),
// the Super Game Module plugged in, sound at 44100 Hz. The tests write
// the chips' ports between frames and listen to the frames' samples.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/machine.h"
#include "frontend/audio.h"

constexpr int RIG_RATE = 44100;

struct SoundRig {
    SoundRig();
    // Bytes to the sound chip's port, at the next frame's start (what was
    // made before and not listened to is dropped).
    void psg(const std::vector<uint8_t> &bytes);
    // Tone channel 0..2 at period N and volume 0..240 (in steps of 16).
    void tone(int channel, int period, int32_t volume);
    // A module chip register.
    void ay(uint8_t reg, uint8_t value);
    // The next `frames` left samples (checking left equals right).
    std::vector<int16_t> listen(size_t frames);
    // Runs frames until `frames` more stereo frames have gone into the
    // feed's ring as the machine made them.
    void queue(AudioFeed *feed, size_t frames);

    std::unique_ptr<Machine> machine;
    std::vector<int16_t> pending;   // stereo frames made and not yet listened to or queued
};

// Bytes that give tone channel 0..2 the period N and the attenuation
// (0 loudest, 15 off).
std::vector<uint8_t> rig_tone_bytes(int channel, int period, int attenuation);
