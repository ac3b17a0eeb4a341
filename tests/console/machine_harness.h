// The whole console, ready for a test: fresh memory, VRAM and frame, a BIOS
// and a cartridge, the real CPU and chips, run for whole frames. After a run
// tests look at vdp_frame, coleco_state.memory, vdp_state and psg_state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Power-on state without any program: memory and VRAM 0xFF, frame 0,
// CPU record zero, NTSC timing, then the console reset.
void machine_power_on();

// Power-on, our boot ROM (CV_ROM_DIR "/boot.rom") at 0x0000 and the
// cartridge file at 0x8000, then reset. False when the boot ROM or the
// cartridge does not load.
bool machine_boot(const char *cart_path);

// Power-on with the given bytes at 0x0000 (at most 8 KB) and at 0x8000
// (at most 32 KB, no header check), then reset. For small hand-made
// programs.
void machine_boot_images(const std::vector<uint8_t> &bios, const std::vector<uint8_t> &cart);

// Runs the CPU and the console for n frames; consecutive calls continue the
// same run (a frame interrupt due at the stop is taken on the next call).
void machine_run_frames(int n);

// The bytes of a file; empty when it cannot be read.
std::vector<uint8_t> machine_read_file(const std::string &path);

// Path of one of our assembled programs: CV_ROM_DIR "/<stem>.rom".
std::string machine_rom_path(const char *stem);

// Writes the current frame (272 x 208 with border) through vdp_palette.
bool machine_frame_to_png(const char *path);

// Compares the current frame with tests/console/data/<name>.png and adds a
// test failure naming the first differing pixel. With CV_UPDATE_GOLDEN=1
// in the environment it writes the picture instead. On a mismatch the
// frame is written as <name>.actual.png in the working directory.
void expect_frame_matches_png(const char *name);

// The same against <folder>/<name>.png.
void expect_frame_matches_png_in(const char *folder, const char *name);
