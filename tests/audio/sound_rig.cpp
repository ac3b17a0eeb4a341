/*
 * Runs a machine frame by frame and hands its sound to the tests in pieces of the length they ask
 * for. Finished samples collect in pending as left/right pairs; listen and queue top it up, take
 * from its front and leave the surplus, so successive calls join without a gap. A port write
 * through psg or ay empties it first.
 */
#include "sound_rig.h"

#include <gtest/gtest.h>

#include "core/machine_sgm.h"

constexpr uint8_t RIG_PSG_PORT = 0xFF;

SoundRig::SoundRig() : machine(std::make_unique<Machine>()) {
    const MachineDesc desc{nullptr, 1, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(machine.get(), &desc);
    machine_poke(machine.get(), 0x0000, 0x18);   // JR $
    // The offset 0xFE is -2, counted from 0x0002, so the jump lands on itself.
    machine_poke(machine.get(), 0x0001, 0xFE);
    machine_set_sgm(machine.get(), 1);
    machine_set_audio_rate(machine.get(), RIG_RATE);
}

// What was made before a write is not listened to: the test hears the
// sound from the write on.
void SoundRig::psg(const std::vector<uint8_t> &bytes) {
    pending.clear();
    ColecoBus bus{machine.get()};
    for (uint8_t value : bytes) bus.port_write(RIG_PSG_PORT, value);
}

// Volume 240 becomes attenuation 0 and volume 0 becomes 15; values between steps of 16 round down
// to the quieter step.
void SoundRig::tone(int channel, int period, int32_t volume) {
    psg(rig_tone_bytes(channel, period, 15 - volume / 16));
}

void SoundRig::ay(uint8_t reg, uint8_t value) {
    pending.clear();
    ColecoBus bus{machine.get()};
    // The address write selects the register that the following data write fills, so it must come
    // first.
    bus.port_write(SGM_PORT_AY_ADDRESS, reg);
    bus.port_write(SGM_PORT_AY_WRITE, value);
}

static void rig_run(SoundRig *rig, size_t frames) {
    int16_t out[2 * 4096];
    // Sizes count single values, two per frame.
    while (rig->pending.size() < 2 * frames) {
        machine_run_frame(rig->machine.get());
        const size_t got = machine_read_audio(rig->machine.get(), out, 4096);
        rig->pending.insert(rig->pending.end(), out, out + 2 * got);
    }
}

std::vector<int16_t> SoundRig::listen(size_t frames) {
    rig_run(this, frames);
    std::vector<int16_t> left(frames);
    for (size_t i = 0; i < frames; i++) {
        EXPECT_EQ(pending[2 * i], pending[2 * i + 1]) << "frame " << i;
        left[i] = pending[2 * i];
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(2 * frames));
    return left;
}

void SoundRig::queue(AudioFeed *feed, size_t frames) {
    rig_run(this, frames);
    audio_queue_samples(feed, pending.data(), static_cast<uint32_t>(frames));
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(2 * frames));
}

// Channel 1, period 254, attenuation 0 gives 0xAE, 0x0F, 0xB0. The second byte has bit 7 clear and
// completes the period begun by the first, so the order matters.
std::vector<uint8_t> rig_tone_bytes(int channel, int period, int attenuation) {
    const uint8_t command = static_cast<uint8_t>(0x80 | channel << 5);
    return {static_cast<uint8_t>(command | (period & 0x0F)), static_cast<uint8_t>((period >> 4) & 0x3F),
            static_cast<uint8_t>(command | 0x10 | attenuation)};
}
