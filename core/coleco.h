// The console around the CPU: memory map, port map, controllers and the
// scanline clock that turns slice ends into rendered lines and frame ends.
//
// Memory: 8 KB BIOS at 0x0000, 1 KB RAM at 0x6000 seen eight times, up to
// 32 KB of cartridge at 0x8000. Ports: 0x80-0x9F keypad half select,
// 0xA0-0xBF video chip, 0xC0-0xDF joystick half select, 0xE0-0xFF
// controllers (read) and sound chip (write).
// Not emulated: expansion modules, the second controller's spinner, bus
// timing inside an instruction.
#pragma once

#include <cstdint>

constexpr uint32_t COLECO_MEMORY_SIZE = 65536;
constexpr uint16_t COLECO_RAM_START = 0x6000;
constexpr uint16_t COLECO_RAM_SIZE = 0x0400;    // mirrored eight times up to 0x7FFF
constexpr uint16_t COLECO_RAM_AREA = 0x2000;    // 0x6000-0x7FFF, all eight mirrors
constexpr int COLECO_RAM_MIRRORS = 8;
constexpr uint16_t COLECO_CART_START = 0x8000;
constexpr uint32_t COLECO_BIOS_SIZE = 8192;
constexpr int COLECO_VISIBLE_LINES = 192;
constexpr int COLECO_SLICES_PER_FRAME = 193;   // 192 lines and one vertical-blank slice

constexpr int32_t COLECO_NTSC_LINE_CYCLES = 233;
constexpr int32_t COLECO_NTSC_FRAME_CYCLES = 59666;
constexpr int32_t COLECO_PAL_LINE_CYCLES = 280;
constexpr int32_t COLECO_PAL_FRAME_CYCLES = 71600;

// A controller word, active low (0 = pressed); idle is 0xFFFF.
// Bits 0-3 keypad key index (14, 15: none), 6 FIRE1, 8 up, 9 right,
// 10 down, 11 left, 14 FIRE2; bits 4, 5, 7, 12, 13, 15 always 1.
using ControllerState = uint16_t;
constexpr ControllerState CONTROLLER_IDLE = 0xFFFF;

struct ConsoleState {
    uint8_t *memory;               // the whole 64 KB address space, 0xFF where nothing is
    uint8_t joystick_mode;         // 1: ports 0xE0-0xFF return the joystick half, 0: keypad half
    ControllerState controller[2]; // controller 1 and 2, written by the control mapping
    uint8_t scanline;              // slice counter 0..192 within the frame
    int32_t line_cycles;           // CPU cycles per scanline slice: 233 NTSC, 280 PAL
    int32_t frame_cycles;          // CPU cycles per frame: 59666 NTSC, 71600 PAL
};

// The one console of the program.
extern ConsoleState coleco_state;

// Codes the keypad half returns for key indexes 0..15.
extern const uint8_t keypad_code_table[16];

// Test and tool hook, 0 in the program. When non-zero, each frame end
// counts it down, and the frame end that brings it to 0 returns
// Z80_VEC_QUIT so that z80_run returns there. The interrupt request that
// frame end would have made is kept in coleco_stopped_vector (Z80_VEC_NONE
// if none) for coleco_run_frames to deliver when the run resumes.
extern int coleco_stop_after_frames;
extern uint16_t coleco_stopped_vector;

// Runs the CPU and the console for `frames` whole frame ends, then returns.
// Consecutive calls behave like one uninterrupted run. For tests, tools
// and benchmarks; the program itself never leaves z80_run.
void coleco_run_frames(int frames);

// Allocates the 64 KB address space and the 16 KB VRAM on first use and
// fills both with 0xFF. False when an allocation fails.
bool coleco_allocate();

// Reads the first 8192 bytes of a BIOS file into 0x0000-0x1FFF. False when
// the file cannot be opened or is shorter.
bool coleco_load_bios(const char *path);

// Machine start: allocates memory and VRAM, loads the BIOS and
// "default.rom", applies the defaults and the files of "default", resets
// and runs the CPU. Returns false when a set-up step fails; otherwise it
// does not return while the console runs.
bool coleco_start();

// Console reset: video registers, status, controllers, sound chip, CPU.
// Keeps memory, VRAM and the VRAM addresses.
void coleco_reset();

// Selects NTSC (non-zero) or PAL timing; takes effect at the next slice end.
void coleco_set_video_standard(int ntsc);
