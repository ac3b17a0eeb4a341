// The ColecoVision as one value: the Z80, the video chip, the sound chip,
// the memory image (BIOS, RAM, cartridge), the two controller words and the
// scanline clock. The host fills in a description, powers the machine on,
// sets the controller words and runs it one frame at a time; the frame's
// colour indexes and its sound, as samples, are read from it afterwards.
//
// Memory: 8 KB BIOS at 0x0000, 1 KB RAM at 0x6000 seen eight times, up to
// 32 KB of cartridge at 0x8000, or a banked cartridge of 64 KB to 1 MB in
// 16 KB banks: its last bank fixed at 0x8000-0xBFFF, at 0xC000-0xFFFF the
// bank chosen by the latest read of 0xFFC0-0xFFFF (bank 0 after reset).
// Ports: 0x80-0x9F keypad half select,
// 0xA0-0xBF video chip, 0xC0-0xDF joystick half select, 0xE0-0xFF
// controllers (read) and sound chip (write).
// The Super Game Module (when the host plugs it in): 32 KB of
// RAM, 24 KB of it at 0x2000-0x7FFF while port 0x53 bit 0 is set (over the
// console's 1 KB), 8 KB over the BIOS at 0x0000-0x1FFF while port 0x7F
// bit 1 is clear, both off at power-on and reset; its AY-3-8910 on ports
// 0x50 (register select), 0x51 (write) and 0x52 (read).
// The controller ports take a hand controller, a Super Action Controller,
// the steering wheel or the roller controller (core/controllers.h); their
// spinners raise the CPU's maskable interrupt (core/spinner.h).
// Not emulated: other expansion modules, bus timing inside an instruction.
//
// Nothing here is global: two machines run side by side, and a machine is
// copied or compared like any other value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/ay.h"
#include "core/ay_sound.h"
#include "core/controllers.h"
#include "core/psg.h"
#include "core/psg_sound.h"
#include "core/sound_clock.h"
#include "core/sound_steps.h"
#include "core/spinner.h"
#include "core/vdp.h"
#include "core/z80.h"

constexpr uint32_t COLECO_MEMORY_SIZE = 65536;
constexpr uint16_t COLECO_RAM_START = 0x6000;
constexpr uint16_t COLECO_RAM_SIZE = 0x0400;    // mirrored eight times up to 0x7FFF
constexpr uint16_t COLECO_RAM_AREA = 0x2000;    // 0x6000-0x7FFF, all eight mirrors
constexpr int COLECO_RAM_MIRRORS = 8;
constexpr uint16_t COLECO_CART_START = 0x8000;
constexpr uint32_t COLECO_CART_SIZE = 32768;    // 0x8000-0xFFFF
constexpr uint32_t COLECO_BIOS_SIZE = 8192;
constexpr uint32_t COLECO_BANK_SIZE = 16384;             // one bank of a banked cartridge
constexpr uint32_t COLECO_BANKED_MIN_SIZE = 65536;       // 4 banks
constexpr uint32_t COLECO_BANKED_MAX_SIZE = 1u << 20;    // 64 banks
constexpr uint16_t COLECO_BANK_WINDOW = 0xC000;          // where the selected bank shows
constexpr uint16_t COLECO_BANK_SELECT = 0xFFC0;          // a read at or above selects a bank
constexpr uint8_t COLECO_FILL = 0xFF;           // what unmapped memory and fresh VRAM read as
constexpr uint16_t SGM_LOWER_END = 0x2000;              // module RAM over the BIOS: 0x0000-0x1FFF
constexpr uint16_t SGM_UPPER_START = 0x2000;            // module RAM at 0x2000-0x7FFF
constexpr uint32_t SGM_RAM_SIZE = 0x8000;               // 32 KB, kept by address 0x0000-0x7FFF
constexpr uint8_t SGM_MAP_UPPER = 0x01;                 // Machine::sgm_map bits
constexpr uint8_t SGM_MAP_LOWER = 0x02;
// The frame as the video chip makes it: one slice per line of 228 CPU
// cycles (the chip's 342 pixel clocks at 1.5 per CPU cycle), the picture's
// 192 lines first, then the blank lines. The frame interrupt and the
// status flag come at the start of line 192, the first one after the
// picture.
constexpr int COLECO_VISIBLE_LINES = 192;
constexpr int COLECO_NTSC_LINES = 262;
constexpr int COLECO_PAL_LINES = 313;

constexpr int32_t COLECO_NTSC_LINE_CYCLES = 228;
constexpr int32_t COLECO_NTSC_FRAME_CYCLES = COLECO_NTSC_LINES * COLECO_NTSC_LINE_CYCLES;   // 59,736
constexpr int32_t COLECO_PAL_LINE_CYCLES = 228;
constexpr int32_t COLECO_PAL_FRAME_CYCLES = COLECO_PAL_LINES * COLECO_PAL_LINE_CYCLES;      // 71,364

// Cycles a frame of a standard (non-zero NTSC).
constexpr int32_t machine_frame_cycles(int ntsc) {
    return ntsc ? COLECO_NTSC_FRAME_CYCLES : COLECO_PAL_FRAME_CYCLES;
}
// Frames a second of a standard, in thousandths: the CPU clock (the same
// crystal on both standards, core/sound_clock.h) over the frame's cycles,
// rounded; 59,923 NTSC, 50,159 PAL. The host paces by it.
constexpr int32_t machine_frame_rate_millihz(int ntsc) {
    return static_cast<int32_t>((SOUND_CPU_CLOCK * 1000 + machine_frame_cycles(ntsc) / 2) / machine_frame_cycles(ntsc));
}
// The same rate unrounded, for a host that reports it as a real number.
constexpr double machine_frame_rate(int ntsc) { return double(SOUND_CPU_CLOCK) / machine_frame_cycles(ntsc); }
static_assert(machine_frame_rate_millihz(1) == 59923 && machine_frame_rate_millihz(0) == 50159);

constexpr int MACHINE_AUDIO_QUEUE = 8192;      // stereo frames made and not yet read, at most

// Both sound chips' output on the CPU clock (core/machine_sound.cpp): the
// chips' counters, the step buffer they add to, the clock that places a
// T-state in it, and the samples made and not yet read.
struct MachineAudio {
    SoundClock clock;
    SoundSteps steps;
    PsgWave psg;
    AyWave ay;
    int32_t slice_start;    // T-states of the sound's frame before the running slice
    int32_t budget_left;    // the CPU's slice budget at its latest port write (the bus notes it)
    uint32_t queued;        // stereo frames in `out`
    int16_t out[2 * MACHINE_AUDIO_QUEUE];
};

// A controller word, active low (0 = pressed); idle is 0xFFFF.
// Bits 0-3 keypad key index (14, 15: none), 6 FIRE1, 8 up, 9 right,
// 10 down, 11 left, 14 FIRE2; bits 4, 5, 7, 12, 13, 15 always 1. FIRE1 is
// the right fire, FIRE2 the left; core/controllers.h names the bits and
// what each device puts in them.
using ControllerState = uint16_t;
constexpr ControllerState CONTROLLER_IDLE = 0xFFFF;

// Codes the keypad half returns for key indexes 0..15.
extern const uint8_t keypad_code_table[16];

// What the host hands to machine_power_on.
struct MachineDesc {
    const uint8_t *bios;          // COLECO_BIOS_SIZE bytes, or nullptr for an empty (0xFF) BIOS area
    int ntsc;                     // 1 NTSC timing, 0 PAL
    const uint16_t *palette;      // 16 screen pixel values of the chip's colours, or nullptr for 0s
    PsgSink sound;                // where the sound chip's register changes go; a null function for none
};

struct Machine {
    Z80State cpu;
    VdpState vdp;                          // registers, VRAM, the indexed frame
    PsgState psg;
    PsgPeriods psg_periods;                // the sound chip's tone periods, which psg's frequencies come from
    uint8_t memory[COLECO_MEMORY_SIZE];    // the whole address space, 0xFF where nothing is
    uint8_t joystick_mode;                 // 1: ports 0xE0-0xFF return the joystick half, 0: keypad half
    ControllerState controller[2];         // controller 1 and 2, set by the host between frames
    uint16_t scanline;                     // the line the chip is on, 0..frame_lines - 1
    int32_t frame_lines;                   // lines a frame: 262 NTSC, 313 PAL
    int32_t line_cycles;                   // CPU cycles per line: 228
    int32_t frame_cycles;                  // CPU cycles per frame: 59736 NTSC, 71364 PAL
    uint8_t ntsc;                          // 1 NTSC, 0 PAL
    uint8_t frame_end_pending;             // 1: machine_run_frame returned, the frame end's rest is due
    PsgSink sound;                         // from the description
    uint16_t bank_count;                   // banks of a banked cartridge; 0 for a plain one
    uint16_t bank;                         // the bank at 0xC000, below bank_count
    uint8_t sgm_present;                   // 1: the Super Game Module answers; 0 after power-on
    uint8_t sgm_map;                       // SGM_MAP_UPPER, SGM_MAP_LOWER: module RAM in the image
    AyState ay;                            // the module's sound chip
    AySink ay_sound;                       // where its registers go once a frame, for a host that watches them
    uint8_t bios[COLECO_BIOS_SIZE];        // kept to show again when module RAM leaves 0x0000
    uint8_t console_ram[COLECO_RAM_SIZE];  // the console's RAM while module RAM covers it
    uint8_t sgm_ram[SGM_RAM_SIZE];         // module RAM of the areas not mapped now (0xFF at power-on)
    uint8_t cart_banks[COLECO_BANKED_MAX_SIZE];   // a banked cartridge's whole image
    ControllerPorts controller_ports;      // the devices plugged in, set by the host
    Spinners spinners;                     // their latched steps and the interrupt line
    MachineAudio audio;                    // the sound as samples; rate and skew set by the host
};

// Power-on: memory and VRAM filled with 0xFF, the BIOS bytes at 0x0000,
// the frame cleared, the CPU record zeroed, the timing of the standard,
// then machine_reset. The cartridge area stays empty (0xFF).
void machine_power_on(Machine *machine, const MachineDesc *desc);

// Copies up to 32 KB of cartridge bytes to 0x8000; a shorter image leaves
// the rest of the area as it was. No header check: the caller has done it.
void machine_insert_cart(Machine *machine, const uint8_t *bytes, size_t size);

// Places a banked cartridge: `size` must be a power of two times 16 KB
// from 64 KB to 1 MB (the caller has checked it). Its last 16 KB go to
// 0x8000, bank 0 to 0xC000. A later machine_insert_cart ends the banking.
void machine_insert_banked_cart(Machine *machine, const uint8_t *bytes, size_t size);

// Shows bank `bank` (modulo the bank count) at 0xC000; nothing for a plain
// cartridge. machine_select_bank, what a read of 0xFFC0-0xFFFF does, skips
// the copy when that bank is shown already; machine_show_bank always
// copies (after the memory image was replaced, as a state load does).
void machine_select_bank(Machine *machine, uint32_t bank);
void machine_show_bank(Machine *machine, uint32_t bank);

// Console reset: video registers, status, controllers, spinners (no steps,
// the interrupt line high), sound chip, CPU, bank 0 of a banked cartridge.
// The devices plugged in stay.
// Keeps memory, VRAM, the VRAM addresses and a frame end that is due.
void machine_reset(Machine *machine);

// Whether the Super Game Module is plugged in (power-on leaves the plain
// console). Taking it out unmaps its RAM and silences its sound chip.
void machine_set_sgm(Machine *machine, int present);

// Where the module's sound chip state goes (none after power-on).
void machine_set_ay_sink(Machine *machine, AySink sink);

// Maps or unmaps module RAM (SGM_MAP_UPPER | SGM_MAP_LOWER), moving the
// bytes between the memory image and their keeping place. Port writes and
// state loads call it.
void machine_sgm_map(Machine *machine, uint8_t map);

// Selects NTSC (non-zero) or PAL timing; takes effect at the next slice end.
void machine_set_video_standard(Machine *machine, int ntsc);

// Runs the emulated console up to the end of its next frame: the rest of the
// previous frame end if it is due (machine_finish_frame), then the blank
// lines from 192 on and the lines 0 to 191 with their rendering, and
// returns at the start of line 192, the vertical blank, with its budget
// set, the frame's sound made (both chips run
// to the frame's end; machine_read_audio takes the samples). The host then
// reads its input, queues the samples, presents vdp.frame and paces; the next
// call carries on from there. Consecutive calls behave like one run.
void machine_run_frame(Machine *machine);

// The rest of a frame end: the video chip's end-of-frame status (frame
// flag, collisions), the frame interrupt unless a control-port pair is half
// written, and line 192's budget. Does nothing when no frame end is
// due. machine_run_frame calls it first; a test calls it to look at the
// status a frame leaves.
void machine_finish_frame(Machine *machine);

// Hands the sound chips' register changes of this frame to their sinks.
void machine_flush_sound(Machine *machine);

// Output sample rate of the machine's sound (e.g. 44100 or 48000, clamped
// to 8000..96000); stereo 16-bit. Power-on sets 44100; a reset keeps it.
void machine_set_audio_rate(Machine *machine, int32_t rate_hz);
// Nudges the resampling ratio by `ppm` parts per million (clamped to
// +-5000), for a frontend that keeps its device queue near a target.
void machine_set_audio_skew(Machine *machine, int32_t ppm);
// Moves up to `max_frames` stereo frames (L,R int16 interleaved) made since
// the last call into `out` and returns how many; machine_run_frame makes
// one frame's worth. When a frame's samples no longer fit beside the unread
// ones (MACHINE_AUDIO_QUEUE in all), the unread ones are dropped.
size_t machine_read_audio(Machine *machine, int16_t *out, size_t max_frames);

// The sound's T-state in the frame at the CPU's latest port write.
int32_t machine_sound_now(const Machine *machine);
// Both chips run up to T-state `cycle` of the frame, before a register
// write takes effect there.
void machine_sound_catch_up(Machine *machine, int32_t cycle);
// The frame's sound is complete `cycles` T-states in: the chips run to
// there and its samples join the unread ones.
void machine_sound_end_frame(Machine *machine, int32_t cycles);
// A write of the sound chip's port, or of the module's AY data port, at
// the T-state the CPU is at.
void machine_psg_port_write(Machine *machine, uint8_t value);
void machine_ay_port_write(Machine *machine, uint8_t value);
// Silence, counters at their start, nothing unread; rate and skew kept.
void machine_sound_reset(Machine *machine);

// Writes one byte of the memory image as it stands, without the bus's
// rules (no mirrors, no read-only areas): how a test places bytes.
void machine_poke(Machine *machine, uint16_t address, uint8_t value);

// A CPU read of 0xFFC0-0xFFFF: the byte shown there, after which a banked
// cartridge shows the bank the address selects.
uint8_t machine_read_top(Machine *machine, uint16_t address);

// The bus the CPU runs on, for tests that drive the CPU of a machine.
struct ColecoBus {
    Machine *machine;
    uint8_t mem_read(uint16_t address) const { return machine->memory[address]; }
    // The CPU tells the budget left before a port write: a sound register
    // write takes effect at that T-state.
    void note_budget(int32_t cycles_left) { machine->audio.budget_left = cycles_left; }
    void mem_write(uint16_t address, uint8_t value);
    uint8_t port_read(uint8_t port);
    void port_write(uint8_t port, uint8_t value);
};

// The bus of a banked cartridge: ColecoBus, and a read of the top 64 bytes
// also selects a bank (machine_read_top). machine_run_frame runs the CPU on
// it only while a banked cartridge is in, so the reads of every other game
// stay a single array access.
struct ColecoBankedBus : ColecoBus {
    uint8_t mem_read(uint16_t address) const {
        if (address >= COLECO_BANK_SELECT) {
            return machine_read_top(machine, address);
        }
        return machine->memory[address];
    }
};
