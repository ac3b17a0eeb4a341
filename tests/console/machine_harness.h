// The whole console as a Machine value, ready for a test: power-on with a
// BIOS and a cartridge, the real CPU and chips, run for whole frames the
// way the program runs them. After a run tests look at the machine's
// vdp.frame, memory, vdp and psg.
//
// A Machine is large (memory, VRAM and frame inline), so tests keep theirs
// on the heap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/machine.h"

using MachinePtr = std::unique_ptr<Machine>;

// A machine record on the heap, not yet powered on.
MachinePtr harness_new_machine();

// Power-on without any program (machine_power_on with no BIOS): memory and
// VRAM 0xFF, frame 0, CPU record zero, the given timing (NTSC by
// default), then the console reset. The sound goes to `sound` (by default
// nowhere).
void harness_power_on(Machine *machine, PsgSink sound = PsgSink{nullptr, nullptr}, int ntsc = 1);

// Power-on with our boot ROM (CV_ROM_DIR "/boot.rom") as the BIOS, then the
// cartridge file's bytes at 0x8000 (no header check; a file of 64 KB or
// more as a banked cartridge, its size unchecked). False when the boot
// ROM is not 8 KB or the cartridge file cannot be read; the machine is
// powered on either way.
bool harness_boot(Machine *machine, const char *cart_path, PsgSink sound = PsgSink{nullptr, nullptr}, int ntsc = 1);

// Power-on with the given bytes at 0x0000 (at most 8 KB, the rest of the
// BIOS area 0xFF) and at 0x8000 (at most 32 KB, no header check). For
// small hand-made programs.
void harness_boot_images(Machine *machine, const std::vector<uint8_t> &bios, const std::vector<uint8_t> &cart);

// Runs n frames as the program does, each one to its end: machine_run_frame,
// machine_flush_sound, machine_finish_frame. After the run the status and
// its frame flag are those of the last frame end, and a frame interrupt it
// raised has been accepted by the CPU (its handler runs in the next frame).
// Consecutive calls continue the same run.
void harness_run_frames(Machine *machine, int n);

// The bytes of a file; empty when it cannot be read.
std::vector<uint8_t> harness_read_file(const std::string &path);

// Path of one of our assembled programs: CV_ROM_DIR "/<stem>.rom".
std::string harness_rom_path(const char *stem);

// Writes the machine's frame (272 x 208 with border) through vdp_palette.
bool harness_frame_to_png(const Machine *machine, const char *path);

// Compares the machine's frame with tests/console/data/<name>.png and adds
// a test failure naming the first differing pixel. With CV_UPDATE_GOLDEN=1
// in the environment it writes the picture instead. On a mismatch the
// frame is written as <name>.actual.png in the working directory.
void expect_frame_matches_png(const Machine *machine, const char *name);

// The same against <folder>/<name>.png.
void expect_frame_matches_png_in(const Machine *machine, const char *folder, const char *name);
