// The machine's sound: both chips on the CPU clock, stamped port writes,
// the frame's samples and the queue the host reads them from.
#include <algorithm>
#include <cstring>

#include "core/machine.h"

void machine_sound_reset(Machine *machine) {
    MachineAudio &audio = machine->audio;
    sound_steps_clear(&audio.steps);
    psg_wave_reset(&audio.psg);
    ay_wave_reset(&audio.ay);
    audio.clock.phase = 0;
    audio.slice_start = 0;
    audio.budget_left = machine->cpu.cycles_per_slice;
    audio.queued = 0;
}

void machine_set_audio_rate(Machine *machine, int32_t rate_hz) {
    sound_clock_set(&machine->audio.clock, rate_hz, machine->audio.clock.skew_ppm);
}

void machine_set_audio_skew(Machine *machine, int32_t ppm) {
    sound_clock_set(&machine->audio.clock, machine->audio.clock.rate, ppm);
}

// The budget the CPU noted counts from the slice's start; during the EI
// delay it is the one instruction's, and the slice's rest is set aside.
int32_t machine_sound_now(const Machine *machine) {
    const Z80State &cpu = machine->cpu;
    int64_t left = machine->audio.budget_left;
    if (cpu.int_flags & INT_EI_DELAY) left += int64_t(cpu.cycles_saved) - 1;
    const int64_t now = int64_t(machine->audio.slice_start) + cpu.cycles_per_slice - left;
    const int64_t limit = sound_clock_cycles_limit(&machine->audio.clock);
    return static_cast<int32_t>(std::clamp<int64_t>(now, 0, limit));
}

void machine_sound_catch_up(Machine *machine, int32_t cycle) {
    MachineAudio &audio = machine->audio;
    psg_wave_run(&audio.psg, &machine->psg, &machine->psg_periods, &audio.clock, &audio.steps, cycle);
    if (machine->sgm_present) {
        ay_wave_run(&audio.ay, &machine->ay, &audio.clock, &audio.steps, cycle);
    }
}

void machine_psg_port_write(Machine *machine, uint8_t value) {
    machine_sound_catch_up(machine, machine_sound_now(machine));
    if (psg_writes_noise_control(&machine->psg, value)) psg_wave_noise_written(&machine->audio.psg);
    psg_write(&machine->psg, &machine->psg_periods, machine->sound, value);
}

void machine_ay_port_write(Machine *machine, uint8_t value) {
    machine_sound_catch_up(machine, machine_sound_now(machine));
    ay_write(&machine->ay, value);
}

// A host that does not read (a headless tool, a test) lets the unread
// frames pile up to the queue's size; then they all make room at once,
// which costs nothing, rather than being moved along every frame.
static int16_t *machine_audio_room(MachineAudio *audio, uint32_t frames) {
    if (audio->queued + frames > MACHINE_AUDIO_QUEUE) {
        audio->queued = 0;
    }
    int16_t *at = audio->out + 2 * audio->queued;
    audio->queued += frames;
    return at;
}

void machine_sound_end_frame(Machine *machine, int32_t cycles) {
    MachineAudio &audio = machine->audio;
    cycles = std::clamp(cycles, 0, sound_clock_cycles_limit(&audio.clock));
    machine_sound_catch_up(machine, cycles);
    const int32_t frames = sound_clock_frames(&audio.clock, cycles);
    sound_steps_read(&audio.steps, machine_audio_room(&audio, static_cast<uint32_t>(frames)), frames);
    sound_clock_next_frame(&audio.clock, cycles);
    psg_wave_next_frame(&audio.psg, cycles);
    ay_wave_next_frame(&audio.ay, cycles);
    audio.slice_start = 0;
    audio.budget_left = machine->cpu.cycles_per_slice;
}

size_t machine_read_audio(Machine *machine, int16_t *out, size_t max_frames) {
    MachineAudio &audio = machine->audio;
    const size_t frames = std::min<size_t>(max_frames, audio.queued);
    if (frames == 0) return 0;
    std::memcpy(out, audio.out, frames * 2 * sizeof audio.out[0]);
    audio.queued -= static_cast<uint32_t>(frames);
    std::memmove(audio.out, audio.out + 2 * frames, audio.queued * 2 * sizeof audio.out[0]);
    return frames;
}
