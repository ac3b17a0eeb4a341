// The sound's pieces seen from outside: the band-limited step buffer both
// chips add to, the chip's noise shift register, and the machine's sound
// of a few register settings.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/psg_sound.h"
#include "core/sound_steps.h"
#include "sound_rig.h"

namespace {

constexpr int SOUND_STEPS_CHUNK = 1024;   // frames a test reads at once

class Steps : public ::testing::Test {
protected:
    void SetUp() override { sound_steps_clear(&steps); }

    // Reads `frames` frames in reads of at most a chunk; the left samples.
    std::vector<int16_t> read(int frames) {
        std::vector<int16_t> left;
        int16_t stereo[2 * SOUND_STEPS_CHUNK];
        while (frames > 0) {
            const int piece = frames < SOUND_STEPS_CHUNK ? frames : SOUND_STEPS_CHUNK;
            sound_steps_read(&steps, stereo, piece);
            for (int i = 0; i < piece; i++) {
                EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
                left.push_back(stereo[2 * i]);
            }
            frames -= piece;
        }
        return left;
    }

    static uint32_t at(double frames) { return static_cast<uint32_t>(std::lround(frames * SOUND_STEPS_FRAME)); }

    // Where a single step sits in the output: the centre of what each
    // frame adds (the frame's rise, with what leaked away put back). The
    // rise from frame i - 1 to i is centred at i - 1/2.
    static double centre(const std::vector<int16_t> &out) {
        double moment = 0;
        double total = 0;
        for (size_t i = 1; i < out.size(); i++) {
            const double rise = out[i] - out[i - 1] * (1.0 - 1.0 / 1024);
            moment += (static_cast<double>(i) - 0.5) * rise;
            total += rise;
        }
        return moment / total;
    }

    SoundSteps steps;
};

// Nothing before the kernel, the middle SOUND_STEPS_DELAY frames late,
// then the whole step, fading as the output coupling lets it: 1/1024 a
// frame.
TEST_F(Steps, StepRisesAroundItsTimeThenFadesThroughTheCoupling) {
    sound_steps_add(&steps, at(100.5), 10000);
    const std::vector<int16_t> out = read(2048);
    for (int i = 0; i < 100 + SOUND_STEPS_DELAY - 15; i++) {
        ASSERT_EQ(out[i], 0) << "frame " << i;
    }
    const double middle = 100.5 + SOUND_STEPS_DELAY;
    // The two frames half a frame either side of the middle: the rise is
    // symmetric about it.
    const int before = out[100 + SOUND_STEPS_DELAY];
    const int after = out[101 + SOUND_STEPS_DELAY];
    EXPECT_LT(before, 5000);
    EXPECT_NEAR(before + after, 10000, 20);
    for (int i = 100 + SOUND_STEPS_DELAY + 17; i < 2048; i++) {
        const double faded = 10000 * std::pow(1.0 - 1.0 / 1024, i - middle + 0.5);
        ASSERT_NEAR(out[i], faded, 2) << "frame " << i;
    }
}

// A step lands at its time to a small part of a frame: its centre moves
// with the time's fraction.
TEST_F(Steps, FractionOfAFrameMovesTheStepByThatFraction) {
    for (int eighth = 0; eighth < 8; eighth++) {
        for (double fine : {0.0, 1.0 / 300}) {
            const double time = 40 + eighth / 8.0 + fine;
            SCOPED_TRACE(testing::Message() << "time " << time);
            sound_steps_clear(&steps);
            sound_steps_add(&steps, at(time), 20000);
            EXPECT_NEAR(centre(read(100)), time + SOUND_STEPS_DELAY, 0.002);
        }
    }
}

// Steps near the end of a read reach into the next: however the frames
// are split into reads, the output is the same.
TEST_F(Steps, StepsCarryOverFromOneReadToTheNext) {
    sound_steps_add(&steps, at(1023.9), 12000);
    sound_steps_add(&steps, at(1020.25), -7000);
    std::vector<int16_t> whole = read(SOUND_STEPS_CHUNK);
    sound_steps_add(&steps, at(3.5), 3000);
    for (int16_t s : read(SOUND_STEPS_CHUNK)) whole.push_back(s);

    sound_steps_clear(&steps);
    std::vector<int16_t> split = read(512);
    sound_steps_add(&steps, at(511.9), 12000);
    sound_steps_add(&steps, at(508.25), -7000);
    for (int16_t s : read(512)) split.push_back(s);
    sound_steps_add(&steps, at(3.5), 3000);
    for (int16_t s : read(SOUND_STEPS_CHUNK)) split.push_back(s);
    EXPECT_EQ(split, whole);
}

// Many steps at odd times that add up to nothing leave exact silence once
// the coupling has settled: no rounding drift builds up. A level held for
// long fades to nothing: no DC gets through.
TEST_F(Steps, StepsThatCancelLeaveExactSilence) {
    std::mt19937 random(19);
    for (int read_number = 0; read_number < 40; read_number++) {
        for (int i = 0; i < 100; i++) {
            const uint32_t time = random() % (SOUND_STEPS_CHUNK * SOUND_STEPS_FRAME);
            const int32_t delta = static_cast<int32_t>(random() % 20000) - 10000;
            sound_steps_add(&steps, time, delta);
            sound_steps_add(&steps, random() % (SOUND_STEPS_CHUNK * SOUND_STEPS_FRAME), -delta);
        }
        read(SOUND_STEPS_CHUNK);
    }
    sound_steps_add(&steps, 0, 9000);   // held from here on
    const std::vector<int16_t> out = read(40 * 1024);
    for (size_t i = out.size() - 1000; i < out.size(); i++) {
        ASSERT_EQ(out[i], 0) << "frame " << i;
    }
}

TEST(NoiseRegister, WhiteNoiseRepeatsAfter32767ShiftsHalfOfThemHigh) {
    uint16_t r = PSG_NOISE_START;
    int shifts = 0;
    int high = 0;
    do {
        r = psg_noise_shift(r, false);
        high += r & 1;
        shifts++;
    } while (r != PSG_NOISE_START && shifts <= 40000);
    EXPECT_EQ(shifts, 32767);
    EXPECT_EQ(high, 16384);   // every non-zero 15-bit value once: 2^14 of them odd
}

TEST(NoiseRegister, PeriodicNoiseIsHighOnceEvery15Shifts) {
    uint16_t r = PSG_NOISE_START;
    std::vector<int> high_at;
    for (int shift = 1; shift <= 45; shift++) {
        r = psg_noise_shift(r, true);
        if (r & 1) high_at.push_back(shift);
    }
    EXPECT_EQ(high_at, (std::vector<int>{14, 29, 44}));
    EXPECT_EQ(r, PSG_NOISE_START);
}

// The whole machine with its chip set through the port.
TEST(MachineSound, AllVolumesZeroGiveSilenceWhateverThePitches) {
    SoundRig rig;
    rig.psg(rig_tone_bytes(0, 12, 15));
    rig.psg(rig_tone_bytes(1, 254, 15));
    rig.psg(rig_tone_bytes(2, 1023, 15));
    rig.psg({0xE3, 0xFF});   // periodic noise after tone 2, attenuation 15
    for (int16_t sample : rig.listen(4 * 1024)) {
        ASSERT_EQ(sample, 0);
    }
}

// A console reset silences the chip at once; what the channels still
// held fades through the output coupling instead of clicking off.
TEST(MachineSound, ResetSilencesEveryChannel) {
    SoundRig rig;
    rig.tone(0, 254, 240);
    rig.tone(1, 100, 240);
    rig.tone(2, 30, 240);
    rig.psg({0xE1, 0xF0});
    rig.listen(3000);
    machine_reset(rig.machine.get());
    machine_poke(rig.machine.get(), 0x0000, 0x18);
    const std::vector<int16_t> after = rig.listen(RIG_RATE);
    EXPECT_LT(std::abs(after[3000]), 4 * 5280);
    for (size_t i = after.size() / 2; i < after.size(); i++) {
        ASSERT_EQ(after[i], 0) << "frame " << i;
    }
}

// Volumes come from the sound generator, 0..240, or from a save state,
// which may hold anything: they are held to the chip's range.
TEST(MachineSound, VolumeOutsideTheChipsRangeIsHeldToIt) {
    const auto heard = [](int32_t volume) {
        SoundRig rig;
        rig.tone(1, 100, 0);
        rig.machine->psg.volume[1] = volume;
        return rig.listen(2048);
    };
    const std::vector<int16_t> loudest = heard(240);
    EXPECT_EQ(heard(241), loudest);
    EXPECT_EQ(heard(0x10000 + 240), loudest);
    EXPECT_EQ(heard(INT32_MAX), loudest);
    EXPECT_EQ(heard(-16), heard(0));
    EXPECT_EQ(heard(INT32_MIN), heard(0));
}

}  // namespace
