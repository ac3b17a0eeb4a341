// The sound section after the save-state record, field by field.
#include "formats/state_sound.h"

#include <zlib.h>

#include <cstring>

#include "formats/state_section.h"

// Moves the running state of both sound chips and of the output steps between the machine and a
// fixed payload, each field at a named offset. Saving asks state_sound_needed first and then
// encodes; loading must pass the bytes through state_sound_valid before state_sound_restore, which
// checks nothing itself. Encoder, validator and restore share these offsets, so a field moved or
// added here has to change in all three, and the version with it.
constexpr size_t SND_PHASE = 0;
constexpr size_t SND_PSG_COUNT = 4;
constexpr size_t SND_PSG_HIGH = 20;
constexpr size_t SND_PSG_ZERO = 23;
constexpr size_t SND_PSG_LFSR = 24;
constexpr size_t SND_PSG_PERIODS = 26;
constexpr size_t SND_PSG_LEVEL = 32;
constexpr size_t SND_AY_COUNT = 48;
constexpr size_t SND_AY_HIGH = 60;
constexpr size_t SND_AY_ZERO = 63;
constexpr size_t SND_AY_NOISE_COUNT = 64;
constexpr size_t SND_AY_LFSR = 68;
constexpr size_t SND_AY_LEVEL = 72;
constexpr size_t SND_SUM = 76;
constexpr size_t SND_DELTA = 84;
// The deltas come last, so this one sum catches a changed tap count or payload size: 84 + 4 * 32 =
// 212 bytes.
static_assert(SND_DELTA + 4 * SOUND_STEPS_TAPS == STATE_SOUND_PAYLOAD_SIZE, "the payload's fields fill it");

// The ranges the chips' own running leaves.
constexpr uint32_t SND_PSG_COUNT_MAX = 2 * PSG_PERIOD_ZERO * PSG_CYCLES_PER_TICK;
// Levels are centred on zero, so the bound is half of the full swing and holds for both signs. The
// product is formed before the halving, which keeps an odd factor from losing its half early.
constexpr int32_t SND_PSG_LEVEL_MAX = PSG_VOLUME_MAX * PSG_LEVEL_PER_VOLUME / 2;
// A tone period has twelve bits, so 4095 is its largest value; the noise period below has five, so
// 31.
constexpr uint32_t SND_AY_TONE_COUNT_MAX = 0x0FFF * 8 * AY_CPU_CYCLES_PER_CLOCK;
constexpr uint32_t SND_AY_NOISE_COUNT_MAX = 0x1F * 16 * AY_CPU_CYCLES_PER_CLOCK;
constexpr int32_t SND_AY_LEVEL_MAX = AY_WAVE_CHANNELS * AY_WAVE_FULL / 2;
// Far inside 64 bits: even 32 pending deltas of full 32-bit size add less than 2^37 to a sum under
// 2^40, so a loaded sum cannot overflow from them.
constexpr int64_t SND_SUM_LIMIT = int64_t(1) << 40;
constexpr uint16_t SND_PERIOD_MASK = 0x3FF;

static uint16_t snd_get16(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }
static uint32_t snd_get32(const uint8_t *p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
static uint64_t snd_get64(const uint8_t *p) { return uint64_t(snd_get32(p)) | uint64_t(snd_get32(p + 4)) << 32; }
static void snd_put16(uint8_t *p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
static void snd_put32(uint8_t *p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
}
static void snd_put64(uint8_t *p, uint64_t v) {
    snd_put32(p, uint32_t(v));
    snd_put32(p + 4, uint32_t(v >> 32));
}

// Takes no length, so the caller must already know that a whole payload is there.
static uint32_t snd_crc(const uint8_t *payload) {
    return uint32_t(crc32(0, payload, static_cast<uInt>(STATE_SOUND_PAYLOAD_SIZE)));
}

bool state_sound_present(const uint8_t *bytes, size_t size) {
    // The size test comes first so that memcmp never reads past a short tail.
    return size >= sizeof STATE_SOUND_MAGIC && memcmp(bytes, STATE_SOUND_MAGIC, sizeof STATE_SOUND_MAGIC) == 0;
}

// Compares unsigned, which also refuses negative counters: a stored -1 reads as 0xFFFFFFFF and is
// above every limit used here.
static bool snd_all_at_most(const uint8_t *p, int count, uint32_t max) {
    for (int i = 0; i < count; i++) {
        if (snd_get32(p + 4 * i) > max) return false;
    }
    return true;
}

// The signed counterpart, for levels, with both limits included.
static bool snd_all_within(const uint8_t *p, int count, int32_t limit) {
    for (int i = 0; i < count; i++) {
        const int32_t v = static_cast<int32_t>(snd_get32(p + 4 * i));
        if (v < -limit || v > limit) return false;
    }
    return true;
}

static bool snd_flags_valid(const uint8_t *p, int count) {
    for (int i = 0; i < count; i++) {
        if (p[i] > 1) return false;
    }
    return true;
}

// Looks at values only; the sizes and the checksum are settled before it is called. A matching
// checksum shows that the bytes are as written, not that a chip could have reached them, hence the
// separate ranges.
static bool snd_payload_valid(const uint8_t *payload) {
    if (!snd_all_at_most(payload + SND_PSG_COUNT, PSG_WAVE_CHANNELS, SND_PSG_COUNT_MAX) ||
        !snd_all_within(payload + SND_PSG_LEVEL, PSG_WAVE_CHANNELS, SND_PSG_LEVEL_MAX) ||
        !snd_all_at_most(payload + SND_AY_COUNT, AY_WAVE_CHANNELS, SND_AY_TONE_COUNT_MAX) ||
        !snd_all_at_most(payload + SND_AY_NOISE_COUNT, 1, SND_AY_NOISE_COUNT_MAX) ||
        !snd_all_within(payload + SND_AY_LEVEL, 1, SND_AY_LEVEL_MAX) ||
        !snd_all_at_most(payload + SND_AY_LFSR, 1, 0x1FFFF)) {
        return false;
    }
    // The two zero bytes pad the three flip-flops to a multiple of four. Refusing anything else
    // there keeps a file that uses them from being loaded with that content silently lost.
    if (!snd_flags_valid(payload + SND_PSG_HIGH, 3) || !snd_flags_valid(payload + SND_AY_HIGH, 3) ||
        payload[SND_PSG_ZERO] != 0 || payload[SND_AY_ZERO] != 0 || snd_get16(payload + SND_PSG_LFSR) > 0x7FFF) {
        return false;
    }
    for (int channel = 0; channel < 3; channel++) {
        // Any bit above the tenth refuses the section: 0x3FF passes, 0x400 does not.
        if (snd_get16(payload + SND_PSG_PERIODS + 2 * channel) & ~SND_PERIOD_MASK) return false;
    }
    const int64_t sum = static_cast<int64_t>(snd_get64(payload + SND_SUM));
    return sum > -SND_SUM_LIMIT && sum < SND_SUM_LIMIT;
}

bool state_sound_valid(const uint8_t *bytes, size_t size) {
    // Everything below reads at fixed offsets up to STATE_SOUND_SIZE, so the length has to be
    // known first. More bytes than that are fine, since other sections may follow.
    if (!state_sound_present(bytes, size) || size < STATE_SOUND_SIZE) return false;
    if (snd_get16(bytes + 4) != STATE_SOUND_VERSION || snd_get16(bytes + 6) != STATE_SOUND_HEADER_SIZE ||
        snd_get32(bytes + 8) != STATE_SOUND_PAYLOAD_SIZE) {
        return false;
    }
    const uint8_t *payload = bytes + STATE_SOUND_HEADER_SIZE;
    return snd_get32(bytes + 12) == snd_crc(payload) && snd_payload_valid(payload);
}

// Compares each stored field with its value after a load without the section. A field added to the
// payload needs its test here too, or a state differing only in that field would be saved without
// it.
bool state_sound_needed(const Machine *machine) {
    const MachineAudio &audio = machine->audio;
    PsgPeriods periods;
    // These are the periods a load would work out from the record alone. The live ones can differ
    // from them, and then only the section can carry them.
    psg_periods_from_record(&machine->psg, &periods);
    bool needed = audio.clock.phase != 0 || audio.steps.sum != 0 || audio.psg.lfsr != PSG_NOISE_START ||
                  audio.ay.lfsr != AY_NOISE_START || audio.ay.noise_count != 0 || audio.ay.level != 0;
    for (int c = 0; c < PSG_WAVE_CHANNELS; c++) {
        // A counter of this chip rests at 1, not at 0 as the module chip's counters do.
        needed |= audio.psg.count[c] != 1 || audio.psg.level[c] != 0;
    }
    for (int c = 0; c < 3; c++) {
        needed |= audio.psg.high[c] != 0 || periods.tone[c] != machine->psg_periods.tone[c];
        needed |= audio.ay.tone_count[c] != 0 || audio.ay.tone_high[c] != 0;
    }
    for (int k = 0; k < SOUND_STEPS_TAPS; k++) {
        needed |= audio.steps.delta[k] != 0;
    }
    return needed;
}

// The section has the framing every section after the extension has.
static_assert(STATE_SOUND_HEADER_SIZE == STATE_SECTION_HEADER_SIZE, "one section header");

void state_sound_encode(const Machine *machine, uint8_t *out) {
    // Cleared first, so the two padding bytes, which nothing below sets, are the zeros the
    // validator insists on.
    uint8_t payload[STATE_SOUND_PAYLOAD_SIZE] = {};
    const MachineAudio &audio = machine->audio;
    snd_put32(payload + SND_PHASE, static_cast<uint32_t>(audio.clock.phase));
    for (int c = 0; c < PSG_WAVE_CHANNELS; c++) {
        snd_put32(payload + SND_PSG_COUNT + 4 * c, static_cast<uint32_t>(audio.psg.count[c]));
        snd_put32(payload + SND_PSG_LEVEL + 4 * c, static_cast<uint32_t>(audio.psg.level[c]));
    }
    for (int c = 0; c < 3; c++) {
        payload[SND_PSG_HIGH + c] = audio.psg.high[c];
        snd_put16(payload + SND_PSG_PERIODS + 2 * c, machine->psg_periods.tone[c]);
    }
    snd_put16(payload + SND_PSG_LFSR, audio.psg.lfsr);
    for (int c = 0; c < AY_WAVE_CHANNELS; c++) {
        snd_put32(payload + SND_AY_COUNT + 4 * c, static_cast<uint32_t>(audio.ay.tone_count[c]));
        payload[SND_AY_HIGH + c] = audio.ay.tone_high[c];
    }
    snd_put32(payload + SND_AY_NOISE_COUNT, static_cast<uint32_t>(audio.ay.noise_count));
    snd_put32(payload + SND_AY_LFSR, audio.ay.lfsr);
    snd_put32(payload + SND_AY_LEVEL, static_cast<uint32_t>(audio.ay.level));
    snd_put64(payload + SND_SUM, static_cast<uint64_t>(audio.steps.sum));
    for (int k = 0; k < SOUND_STEPS_TAPS; k++) {
        snd_put32(payload + SND_DELTA + 4 * k, static_cast<uint32_t>(audio.steps.delta[k]));
    }
    // The returned count can be dropped because the payload size is fixed: `out` receives exactly
    // STATE_SOUND_SIZE bytes.
    state_section_write(out, STATE_SOUND_MAGIC, STATE_SOUND_VERSION, payload, sizeof payload);
}

void state_sound_restore(const uint8_t *bytes, Machine *machine) {
    const uint8_t *payload = bytes + STATE_SOUND_HEADER_SIZE;
    // Has to come before the fields are loaded, as it would wipe them afterwards; what the section
    // does not hold keeps the value the reset gives it.
    machine_sound_reset(machine);
    MachineAudio &audio = machine->audio;
    audio.clock.phase = snd_get32(payload + SND_PHASE);
    for (int c = 0; c < PSG_WAVE_CHANNELS; c++) {
        // The cast back to signed undoes the encoder's cast, so a level of -5280, stored as
        // 0xFFFFEB60, returns as -5280.
        audio.psg.count[c] = static_cast<int32_t>(snd_get32(payload + SND_PSG_COUNT + 4 * c));
        audio.psg.level[c] = static_cast<int32_t>(snd_get32(payload + SND_PSG_LEVEL + 4 * c));
    }
    for (int c = 0; c < 3; c++) {
        audio.psg.high[c] = payload[SND_PSG_HIGH + c];
        machine->psg_periods.tone[c] = snd_get16(payload + SND_PSG_PERIODS + 2 * c);
    }
    audio.psg.lfsr = snd_get16(payload + SND_PSG_LFSR);
    for (int c = 0; c < AY_WAVE_CHANNELS; c++) {
        audio.ay.tone_count[c] = static_cast<int32_t>(snd_get32(payload + SND_AY_COUNT + 4 * c));
        audio.ay.tone_high[c] = payload[SND_AY_HIGH + c];
    }
    audio.ay.noise_count = static_cast<int32_t>(snd_get32(payload + SND_AY_NOISE_COUNT));
    audio.ay.lfsr = snd_get32(payload + SND_AY_LFSR);
    audio.ay.level = static_cast<int32_t>(snd_get32(payload + SND_AY_LEVEL));
    audio.steps.sum = static_cast<int64_t>(snd_get64(payload + SND_SUM));
    for (int k = 0; k < SOUND_STEPS_TAPS; k++) {
        audio.steps.delta[k] = static_cast<int32_t>(snd_get32(payload + SND_DELTA + 4 * k));
    }
}
