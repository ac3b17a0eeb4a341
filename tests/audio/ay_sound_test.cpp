// The Super Game Module's AY-3-8910 as heard: the machine's sound for the
// chip's registers written through its ports, measured like the tone channels'
// pitch: tone pitch, loudness beside the console's own chip, the 16
// envelope shapes and their rate, the noise's rate; and our cartridge
// playing a tone through the whole machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/machine.h"
#include "sound_rig.h"
#include "harmonic_analysis.h"

namespace {

constexpr double CPU_CLOCK = 3579545.0;

// The frames the first step's kernel reaches over: the sound starts with
// its ringing about 0, which would count as crossings.
constexpr size_t START_RINGING = 2 * SOUND_STEPS_TAPS;

double rising_edge_hz(const std::vector<int16_t> &samples) {
    int first = -1, last = -1, edges = 0;
    for (size_t i = START_RINGING; i < samples.size(); i++) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (first < 0) first = static_cast<int>(i);
            last = static_cast<int>(i);
            edges++;
        }
    }
    return edges < 2 ? 0 : (edges - 1) * double(RIG_RATE) / (last - first);
}

class AySound : public ::testing::Test {
protected:
    void SetUp() override {
        ay_reset(&chip);
        restart();
    }
    // Every register written goes to the machine's chip and is kept here,
    // so a fresh machine can be given the same registers.
    void set(uint8_t reg, uint8_t value) {
        ay_select(&chip, reg);
        ay_write(&chip, value);
        rig->ay(reg, value);
    }
    void restart() {
        rig = std::make_unique<SoundRig>();
        for (uint8_t r = 0; r < AY_ENVELOPE_SHAPE; ++r) rig->ay(r, chip.reg[r]);
    }
    std::unique_ptr<SoundRig> rig;
    AyState chip;
};

TEST_F(AySound, ToneSoundsAtTheChipsPitchWithinOnePercent) {
    const int periods[] = {8, 10, 16, 50, 100, 254, 500, 1000, 2000, 4095};
    set(AY_MIXER, 0x3E);
    set(AY_VOLUME_A, 15);
    for (int period : periods) {
        SCOPED_TRACE(testing::Message() << "TP = " << period);
        set(AY_TONE_A_FINE, period & 0xFF);
        set(AY_TONE_A_COARSE, period >> 8);
        const double expected = CPU_CLOCK / (32.0 * period);
        EXPECT_NEAR(rising_edge_hz(rig->listen(RIG_RATE)), expected, expected / 100);
    }
}

// The same channel on every tone: B and C follow their own registers.
TEST_F(AySound, EachChannelHasItsOwnPeriod) {
    for (int channel = 0; channel < 3; ++channel) {
        SCOPED_TRACE(channel);
        ay_reset(&chip);
        restart();
        set(AY_MIXER, static_cast<uint8_t>(0x3F & ~(1 << channel)));
        set(static_cast<uint8_t>(AY_VOLUME_A + channel), 15);
        const int period = 100 + 50 * channel;
        set(static_cast<uint8_t>(2 * channel), static_cast<uint8_t>(period));
        const double expected = CPU_CLOCK / (32.0 * period);
        EXPECT_NEAR(rising_edge_hz(rig->listen(RIG_RATE / 2)), expected, expected / 100);
    }
}

// A tone is a square wave of band-limited steps: its fundamental and odd
// harmonics, nothing folded back between them from above 22050 Hz, and at
// level 15 a fundamental of 4 / pi of a full console channel's swing.
TEST_F(AySound, ToneCarriesNothingButItsOddHarmonics) {
    constexpr size_t SETTLE = 32768;     // the output coupling settles after the start
    constexpr size_t ANALYSIS = 32768;
    set(AY_MIXER, 0x3E);
    set(AY_VOLUME_A, 15);
    for (int period : {8, 20, 254}) {
        SCOPED_TRACE(testing::Message() << "TP = " << period);
        restart();
        set(AY_TONE_A_FINE, static_cast<uint8_t>(period));
        const std::vector<int16_t> sound = rig->listen(static_cast<int>(SETTLE + ANALYSIS));
        const double expected = CPU_CLOCK / (32.0 * period);
        const std::vector<double> power = spectrum_power(sound, SETTLE, ANALYSIS);
        EXPECT_LE(spectrum_outside_harmonics_db(power, expected, true), -60.0);
        if (period < 20) continue;   // near the band's edge the kernel takes a little off
        const double fundamental = 4 / M_PI * PSG_VOLUME_MAX * PSG_LEVEL_PER_VOLUME / 2;
        EXPECT_NEAR(spectrum_amplitude(power, expected), fundamental, fundamental / 100);
    }
}

// Level 15 swings as far as a full tone of the console's chip, and each
// level below is 3 dB lower. Each sound is measured after the one before
// has left the output (the steps' kernel delays it; the coupling takes a
// while to settle).
TEST_F(AySound, LevelFifteenIsAsLoudAsAFullToneOfTheConsolesChip) {
    auto peak = [](const std::vector<int16_t> &s) {
        int m = 0;
        for (int16_t v : s) m = std::max(m, std::abs(int(v)));
        return m;
    };
    auto settled_peak = [&] {
        rig->listen(4410);
        return peak(rig->listen(4410));
    };
    rig->tone(0, 254, 240);
    const int sn_peak = settled_peak();
    rig->tone(0, 254, 0);
    set(AY_MIXER, 0x3E);
    set(AY_VOLUME_A, 15);
    set(AY_TONE_A_FINE, 254);
    const int ay_peak = settled_peak();
    EXPECT_NEAR(ay_peak, sn_peak, sn_peak / 100);
    set(AY_VOLUME_A, 14);   // 3 dB lower
    EXPECT_NEAR(settled_peak(), sn_peak / std::sqrt(2.0), sn_peak / 50);
    set(AY_VOLUME_A, 0);
    rig->listen(16 * 1024);   // the coupling at rest again
    EXPECT_EQ(peak(rig->listen(4410)), 0);
}

// The level of each envelope step, as the data sheet draws the shapes:
// 16 steps a segment, three segments shown.
std::vector<int> expected_envelope(int shape) {
    std::vector<int> down, up, low(16, 0), high(16, 15);
    for (int i = 0; i < 16; ++i) {
        down.push_back(15 - i);
        up.push_back(i);
    }
    auto cat = [](std::vector<int> a, const std::vector<int> &b, const std::vector<int> &c) {
        a.insert(a.end(), b.begin(), b.end());
        a.insert(a.end(), c.begin(), c.end());
        return a;
    };
    if (shape < 4) return cat(down, low, low);    // \___
    if (shape < 8) return cat(up, low, low);      // /___
    switch (shape) {
    case 8: return cat(down, down, down);         // \\\\ .
    case 9: return cat(down, low, low);           // \___
    case 10: return cat(down, up, down);          // \/\/
    case 11: return cat(down, high, high);        // \---
    case 12: return cat(up, up, up);              // ////
    case 13: return cat(up, high, high);          // /---
    case 14: return cat(up, down, up);            // /\/\ .
    default: return cat(up, low, low);            // /___
    }
}

// The output's coupling capacitor undone: each sample is the sum of every
// step so far, less 1/1024 of itself a frame, so adding back what has
// leaked away gives the level the channels hold.
std::vector<double> levels_held(const std::vector<int16_t> &samples) {
    std::vector<double> held;
    double leaked = 0;
    for (int16_t sample : samples) {
        held.push_back(sample / (1 - 1.0 / 1024) + leaked);
        leaked += sample / 1023.0;
    }
    return held;
}

// The level 0..15 whose amplitude is nearest.
int nearest_level(double amplitude) {
    int best = 0;
    for (int level = 1; level < 16; ++level) {
        if (std::abs(amplitude - ay_wave_level(level) / 2) < std::abs(amplitude - ay_wave_level(best) / 2)) best = level;
    }
    return best;
}

// With tone and noise off a channel holds its level, so the written sound
// is the envelope itself: one step of period 1000 lasts 32000 CPU cycles.
TEST_F(AySound, AllSixteenEnvelopeShapesAtTheirRate) {
    constexpr int PERIOD = 1000;
    const double step_frames = 32.0 * PERIOD * RIG_RATE / CPU_CLOCK;   // 394.2
    for (int shape = 0; shape < 16; ++shape) {
        SCOPED_TRACE(testing::Message() << "shape " << shape);
        ay_reset(&chip);
        restart();
        set(AY_MIXER, 0x3F);
        set(AY_VOLUME_A, AY_VOLUME_ENVELOPE);
        set(AY_ENVELOPE_FINE, PERIOD & 0xFF);
        set(AY_ENVELOPE_COARSE, PERIOD >> 8);
        set(AY_ENVELOPE_SHAPE, static_cast<uint8_t>(shape));
        const std::vector<double> held =
            levels_held(rig->listen(static_cast<int>(48 * step_frames) + 10));
        std::vector<int> heard;
        for (int step = 0; step < 48; ++step) {
            const double level = held[static_cast<size_t>((step + 0.5) * step_frames)];
            ASSERT_GT(level, -10.0) << "step " << step;
            heard.push_back(nearest_level(level));
        }
        EXPECT_EQ(heard, expected_envelope(shape));
    }
}

// The noise register shifts at clock / (16 NP) of the chip's clock; its
// output changes at about every other shift.
TEST_F(AySound, NoiseShiftsAtTheChipsRate) {
    set(AY_MIXER, 0x37);   // noise on channel A only
    set(AY_VOLUME_A, 15);
    for (int period : {4, 16, 31}) {
        SCOPED_TRACE(period);
        set(AY_NOISE_PERIOD, static_cast<uint8_t>(period));
        const std::vector<int16_t> sound = rig->listen(RIG_RATE);
        int changes = 0;
        for (size_t i = 1; i < sound.size(); ++i) changes += (sound[i] >= 0) != (sound[i - 1] >= 0);
        const double shifts = CPU_CLOCK / (32.0 * period);
        EXPECT_NEAR(changes, shifts / 2, shifts / 20);
    }
}

// Our cartridge on the whole machine: the module's chip reached through
// its ports by the program itself.
TEST_F(AySound, CartridgePlaysItsToneThroughTheMachine) {
    auto read = [](const char *path) {
        std::vector<uint8_t> bytes;
        FILE *file = fopen(path, "rb");
        if (!file) return bytes;
        int c;
        while ((c = fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        fclose(file);
        return bytes;
    };
    const std::vector<uint8_t> bios = read(CV_ROM_DIR "/boot.rom");
    const std::vector<uint8_t> cart = read(CV_ROM_DIR "/sgm_ay_tone.rom");
    ASSERT_EQ(bios.size(), COLECO_BIOS_SIZE);
    ASSERT_FALSE(cart.empty());
    Machine *machine = rig->machine.get();
    const MachineDesc desc{bios.data(), 1, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(machine, &desc);
    machine_set_sgm(machine, 1);
    machine_insert_cart(machine, cart.data(), cart.size());
    rig->listen(10 * 735);
    const double expected = CPU_CLOCK / (32.0 * 254);
    EXPECT_NEAR(rising_edge_hz(rig->listen(RIG_RATE)), expected, expected / 100);
}

// Noise and envelope at period 1 change faster than the output frames
// and take the chip's leanest paths; they must still move exactly as the
// chip's own: every shape's envelope as ay_envelope_advance moves it over
// the same T-states, the noise register shifted once every 32, through
// runs of any length (register writes) and frame ends; among a tone's
// flips and without one, the envelope's steps with the noise's shifts
// and half a step after them.
struct DenseCase {
    const char *name;
    uint8_t mixer;
    uint32_t envelope_ahead;   // T-states into the envelope's first step at the start
};

const DenseCase DENSE_CASES[] = {
    {"tone A at period 6 heard, steps with the shifts", 0x34, 0},
    {"tone A at period 6 heard, steps between the shifts", 0x34, 16},
    {"no tone heard, steps with the shifts", 0x35, 0},
    {"no tone heard, steps between the shifts", 0x35, 16},
};

TEST(AySoundDense, FastestNoiseAndEnvelopeMoveAsTheChipsOwn) {
    auto steps = std::make_unique<SoundSteps>();
    std::vector<int16_t> out(2 * SOUND_STEPS_CAPACITY);
    const int32_t runs[] = {1, 999, 1000, 7777, 14000, 29868};   // a frame's run ends
    for (const DenseCase &row : DENSE_CASES) {
        for (int shape = 0; shape < 16; shape++) {
            SCOPED_TRACE(testing::Message() << row.name << ", shape " << shape);
            AyState ay;
            ay_reset(&ay);
            const uint8_t writes[][2] = {{0, 6}, {AY_NOISE_PERIOD, 1}, {AY_MIXER, row.mixer}, {AY_VOLUME_A, 0x10},
                                         {AY_VOLUME_B, 0x10}, {AY_ENVELOPE_FINE, 1}, {AY_ENVELOPE_SHAPE,
                                         static_cast<uint8_t>(shape)}};
            for (const auto &w : writes) {
                ay_select(&ay, w[0]);
                ay_write(&ay, w[1]);
            }
            ay.envelope.cycles = row.envelope_ahead;
            AyEnvelope envelope = ay.envelope;
            uint32_t lfsr = AY_NOISE_START;
            AyWave wave;
            ay_wave_reset(&wave);
            SoundClock clock{};
            sound_clock_set(&clock, 44100, 0);
            sound_steps_clear(steps.get());
            int64_t elapsed = 0;
            for (int frame = 0; frame < 3; frame++) {
                int32_t from = 0;
                for (int32_t to : runs) {
                    ay_wave_run(&wave, &ay, &clock, steps.get(), to);
                    ay_envelope_advance(&envelope, static_cast<uint8_t>(shape), 1, static_cast<uint32_t>(to - from));
                    for (int64_t t = elapsed + from; t < elapsed + to; t++) {
                        if (t % 32 == 0) lfsr = (lfsr >> 1) | (((lfsr ^ (lfsr >> 3)) & 1) << 16);
                    }
                    from = to;
                    ASSERT_EQ(ay.envelope.cycles, envelope.cycles) << "frame " << frame << " at " << to;
                    ASSERT_EQ(ay.envelope.step & 0x0F, envelope.step & 0x0F) << "frame " << frame << " at " << to;
                    ASSERT_EQ(ay.envelope.attack, envelope.attack) << "frame " << frame << " at " << to;
                    ASSERT_EQ(ay.envelope.holding, envelope.holding) << "frame " << frame << " at " << to;
                    ASSERT_EQ(ay.envelope.holding ? ay.envelope.level : 0, envelope.holding ? envelope.level : 0);
                    ASSERT_EQ(wave.lfsr, lfsr) << "frame " << frame << " at " << to;
                }
                const int32_t frames = sound_clock_frames(&clock, from);
                sound_steps_read(steps.get(), out.data(), frames);
                sound_clock_next_frame(&clock, from);
                ay_wave_next_frame(&wave, from);
                elapsed += from;
            }
        }
    }
}

// The same sound whichever way the run goes: a frame in one run takes the
// noise's shifts and the envelope's steps as ticks (ay_wave_ticks), with
// the heard tones' flips among them; runs of 16 T-states that end between
// a shift and a step (a register write every few instructions) hold no
// whole tick and go event by event. Both give the same samples, bit for
// bit. (A run that ends on an event leaves it to the band-limited kernel
// of the next run's start, so the runs keep off them: shifts fall at
// 32 n, steps at 32 n + 16 or with the shifts, flips at 32 n + 12 or + 20.)
struct TickCase {
    const char *name;
    uint8_t mixer;
    uint8_t tone_period;      // tone A
    int32_t tone_count;       // T-states to its first flip
    uint32_t envelope_ahead;  // T-states into the envelope's first step
};

const TickCase TICK_CASES[] = {
    {"no tone heard, steps between the shifts", 0x37, 1, 0, 16},
    {"no tone heard, steps with the shifts", 0x37, 1, 0, 0},
    {"tone A at period 6 with the noise, flips before the steps", 0x36, 6, 44, 16},
    {"tone A at period 6 with the noise, flips after the steps", 0x36, 6, 52, 16},
    {"tone A at period 6 with the noise, steps with the shifts", 0x36, 6, 44, 0},
    {"tone A at period 20 (its flips band-limited) with the noise", 0x36, 20, 52, 16},
    {"tone A at period 6 without the noise", 0x3E ^ 0x10, 6, 44, 16},
};

TEST(AySoundDense, TicksSoundAsEventByEvent) {
    struct Chip {
        AyState ay;
        AyWave wave;
        std::unique_ptr<SoundSteps> steps = std::make_unique<SoundSteps>();
    };
    for (const TickCase &row : TICK_CASES) {
        SCOPED_TRACE(row.name);
        Chip chips[2];
        SoundClock clock{};
        sound_clock_set(&clock, 44100, 0);
        for (Chip &chip : chips) {
            ay_reset(&chip.ay);
            const uint8_t writes[][2] = {{AY_TONE_A_FINE, row.tone_period}, {AY_NOISE_PERIOD, 1},
                                         {AY_MIXER, row.mixer}, {AY_VOLUME_A, 0x10}, {AY_VOLUME_B, 12},
                                         {AY_ENVELOPE_FINE, 1}, {AY_ENVELOPE_SHAPE, 0x0E}};
            for (const auto &w : writes) {
                ay_select(&chip.ay, w[0]);
                ay_write(&chip.ay, w[1]);
            }
            chip.ay.envelope.cycles = row.envelope_ahead;
            ay_wave_reset(&chip.wave);
            chip.wave.tone_count[0] = row.tone_count;
            sound_steps_clear(chip.steps.get());
        }
        constexpr int32_t FRAME = 933 * 32;   // the shifts and steps fall alike in every frame
        std::vector<int16_t> heard[2];
        std::vector<int16_t> out(2 * SOUND_STEPS_CAPACITY);
        for (int frame = 0; frame < 3; frame++) {
            ay_wave_run(&chips[0].wave, &chips[0].ay, &clock, chips[0].steps.get(), FRAME);
            for (int32_t to = 8; to < FRAME + 16; to += 16) {   // ends at 32 n + 8 and + 24
                ay_wave_run(&chips[1].wave, &chips[1].ay, &clock, chips[1].steps.get(), std::min(to, FRAME));
            }
            const int32_t frames = sound_clock_frames(&clock, FRAME);
            for (int c = 0; c < 2; c++) {
                sound_steps_read(chips[c].steps.get(), out.data(), frames);
                heard[c].insert(heard[c].end(), out.begin(), out.begin() + 2 * frames);
                ay_wave_next_frame(&chips[c].wave, FRAME);
            }
            sound_clock_next_frame(&clock, FRAME);
        }
        ASSERT_TRUE(std::any_of(heard[0].begin(), heard[0].end(), [](int16_t v) { return v != 0; }));
        EXPECT_EQ(heard[0], heard[1]);
        EXPECT_EQ(chips[0].wave.lfsr, chips[1].wave.lfsr);
        EXPECT_EQ(chips[0].wave.tone_count[0], chips[1].wave.tone_count[0]);
    }
}

}  // namespace
