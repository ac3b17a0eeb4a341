#include "tools/sound_cases.h"

#include <cstring>
#include <initializer_list>

#include "core/machine_sgm.h"

constexpr uint8_t CASE_PSG_PORT = 0xFF;

static void case_psg(Machine *machine, std::initializer_list<uint8_t> bytes) {
    ColecoBus bus{machine};
    for (uint8_t value : bytes) bus.port_write(CASE_PSG_PORT, value);
}

// Tone channel 0..2 at period N, loudest.
static void case_tone(Machine *machine, int channel, int period) {
    const uint8_t command = static_cast<uint8_t>(0x80 | channel << 5);
    case_psg(machine, {static_cast<uint8_t>(command | (period & 0x0F)), static_cast<uint8_t>((period >> 4) & 0x3F),
                       static_cast<uint8_t>(command | 0x10)});
}

static void case_ay(Machine *machine, uint8_t reg, uint8_t value) {
    ColecoBus bus{machine};
    bus.port_write(SGM_PORT_AY_ADDRESS, reg);
    bus.port_write(SGM_PORT_AY_WRITE, value);
}

static void case_ay_tones(Machine *machine, int a, int b, int c) {
    const int periods[3] = {a, b, c};
    for (int ch = 0; ch < 3; ch++) {
        case_ay(machine, static_cast<uint8_t>(2 * ch), static_cast<uint8_t>(periods[ch] & 0xFF));
        case_ay(machine, static_cast<uint8_t>(2 * ch + 1), static_cast<uint8_t>(periods[ch] >> 8));
    }
}

static void case_silent(Machine *) {}

// Three notes of a chord and the white noise at its slowest fixed rate.
static void case_psg_chord(Machine *machine) {
    case_tone(machine, 0, 254);   // 440 Hz
    case_tone(machine, 1, 170);   // 658 Hz
    case_tone(machine, 2, 60);    // 1864 Hz
    case_psg(machine, {0xE4, 0xF0});
}

// The highest tones (period 1, far above the band: their mean) and the
// noise following tone 2, shifting every 32 T-states.
static void case_psg_highest(Machine *machine) {
    for (int c = 0; c < 3; c++) case_tone(machine, c, 1);
    case_psg(machine, {0xE7, 0xF0});
}

// The shortest period still played as a wave at 44100 Hz (6: 18.6 kHz)
// on all three tones, the noise following tone 2: the most steps a second
// the sound chip can ask for.
static void case_psg_band_edge(Machine *machine) {
    for (int c = 0; c < 3; c++) case_tone(machine, c, 6);
    case_psg(machine, {0xE7, 0xF0});
}

// A chord on the module's chip at level 15, noise off.
static void case_ay_chord(Machine *machine) {
    case_ay_tones(machine, 254, 170, 60);
    case_ay(machine, AY_MIXER, 0x38);
    for (uint8_t r = AY_VOLUME_A; r <= AY_VOLUME_C; r++) case_ay(machine, r, 15);
}

// Tone and noise at period 1 on every channel, all three on the fastest
// envelope (period 1, a repeating triangle).
static void case_ay_fastest(Machine *machine) {
    case_ay_tones(machine, 1, 1, 1);
    case_ay(machine, AY_NOISE_PERIOD, 1);
    case_ay(machine, AY_MIXER, 0x00);
    for (uint8_t r = AY_VOLUME_A; r <= AY_VOLUME_C; r++) case_ay(machine, r, AY_VOLUME_ENVELOPE);
    case_ay(machine, AY_ENVELOPE_FINE, 1);
    case_ay(machine, AY_ENVELOPE_COARSE, 0);
    case_ay(machine, AY_ENVELOPE_SHAPE, 0x0E);
}

// As ay_fastest with the tones at the shortest period played as a wave.
static void case_ay_band_edge(Machine *machine) {
    case_ay_fastest(machine);
    case_ay_tones(machine, 6, 6, 6);
}

// The envelope half a step ahead of the noise, as a shape written 16
// T-states after a noise shift leaves it: the two change at different
// T-states, twice the events of the cases above where they coincide.
static void case_ay_envelope_ahead(Machine *machine) {
    machine->ay.envelope.cycles = 16;
}

static void case_ay_fastest_apart(Machine *machine) {
    case_ay_fastest(machine);
    case_ay_envelope_ahead(machine);
}

static void case_ay_band_edge_apart(Machine *machine) {
    case_ay_band_edge(machine);
    case_ay_envelope_ahead(machine);
}

const SoundCase sound_cases[] = {
    {"silent", case_silent},
    {"psg_chord", case_psg_chord},
    {"psg_highest", case_psg_highest},
    {"psg_band_edge", case_psg_band_edge},
    {"ay_chord", case_ay_chord},
    {"ay_fastest", case_ay_fastest},
    {"ay_band_edge", case_ay_band_edge},
    {"ay_fastest_apart", case_ay_fastest_apart},
    {"ay_band_edge_apart", case_ay_band_edge_apart},
};
const size_t sound_case_count = sizeof sound_cases / sizeof sound_cases[0];

const SoundCase *sound_case_find(const char *name) {
    for (const SoundCase &c : sound_cases) {
        if (std::strcmp(c.name, name) == 0) return &c;
    }
    return nullptr;
}

void sound_case_start(Machine *machine, const SoundCase &sound_case) {
    const MachineDesc desc{nullptr, 1, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(machine, &desc);
    machine_poke(machine, 0x0000, 0x18);   // JR $
    machine_poke(machine, 0x0001, 0xFE);
    machine_set_sgm(machine, 1);
    machine_set_audio_rate(machine, 44100);
    sound_case.set(machine);
}

void sound_case_play(Machine *machine, size_t frames) {
    static int16_t out[2 * MACHINE_AUDIO_QUEUE];
    size_t made = 0;
    while (made < frames) {
        machine_run_frame(machine);
        made += machine_read_audio(machine, out, MACHINE_AUDIO_QUEUE);
    }
}
