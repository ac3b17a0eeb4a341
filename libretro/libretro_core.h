// The console as a libretro core: one machine, driven by the frontend's
// calls (retro_run runs one frame), with the frontend's callbacks and the
// core's own settings beside it. The frontend loads the library once per
// instance (RetroArch's run-ahead loads a second copy), so the one record
// of this file is that instance's console.
//
// The files of libretro/ share this record: the content (BIOS choice and
// cartridge), video, audio, input, save states, cheats, memory map and the
// core options each have their own file and their own operations here.
#pragma once

#include <libretro-common/libretro.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/machine.h"
#include "core/vdp.h"

constexpr int LIBRETRO_SAMPLE_RATE = 48000;
constexpr int LIBRETRO_PICTURE_WIDTH = 256;               // the picture without its border
constexpr int LIBRETRO_PICTURE_HEIGHT = FRAME_LINES;
constexpr int LIBRETRO_PORTS = 2;
constexpr int LIBRETRO_KEYPAD_KEYS = 12;                  // 0-9, *, #: key indexes 0..11
constexpr int LIBRETRO_MAX_CHEATS = 256;                  // address:value pairs kept from retro_cheat_set
constexpr size_t LIBRETRO_AUDIO_MAX_FRAMES = 2048;        // one frame's samples at any rate we set
constexpr uint32_t LIBRETRO_PIXEL_PAIRS = 65536;          // two colour index bytes

// One address:value pair of a cheat code; the frontend's cheat index
// groups the pairs of one code.
struct LibretroCheat {
    unsigned index;
    uint16_t address;
    uint8_t value;
};

struct LibretroCore {
    // The frontend's callbacks.
    retro_environment_t environment;
    retro_video_refresh_t video;
    retro_audio_sample_t audio_sample;
    retro_audio_sample_batch_t audio_batch;
    retro_input_poll_t input_poll;
    retro_input_state_t input_state;
    retro_log_printf_t log;                // the frontend's log, or nullptr (standard error then)

    Machine *machine;                      // on the heap (over 1 MB), from retro_init on
    bool loaded;                           // a game is loaded
    uint8_t bios[COLECO_BIOS_SIZE];        // the system folder's coleco.rom or our boot ROM
    std::vector<uint8_t> cart;             // the loaded cartridge's bytes that go to the machine

    // Core options, as last read.
    int ntsc;                              // 1 NTSC, 0 PAL
    int sgm;                               // 1: the Super Game Module is plugged in
    int border;                            // 1: the picture with the chip's border (272 x 208)

    uint16_t pixels[FRAME_WIDTH * FRAME_HEIGHT];   // the frame handed to the frontend, RGB565
    uint32_t pixel_pairs[LIBRETRO_PIXEL_PAIRS];    // two indexes (a 16-bit read) to two pixels
    uint8_t converted[FRAME_WIDTH * FRAME_HEIGHT]; // the indexes `pixels` shows
    bool converted_valid;                  // false: `pixels` and `converted` are not made yet
    uint16_t keyboard_keys;                // keypad keys held on the keyboard, bit n key index n
    unsigned device[LIBRETRO_PORTS];       // the frontend's device type of each port (RETRO_DEVICE_JOYPAD ...)
    int spin_rest[LIBRETRO_PORTS];         // mouse or stick motion not yet a whole spinner step
    int16_t audio[LIBRETRO_AUDIO_MAX_FRAMES * 2];  // one frame's stereo samples
    uint8_t ram_shadow[COLECO_RAM_SIZE];   // the console's RAM as the last frame left it
    std::vector<LibretroCheat> cheats;
};

// The instance's core (libretro_core.cpp).
LibretroCore *libretro_core();

// A line in the frontend's log (or on standard error without one).
void libretro_log(retro_log_level level, const char *format, ...) __attribute__((format(printf, 2, 3)));

// libretro_content.cpp: the BIOS from the system folder when it is there
// and 8192 bytes, otherwise our boot ROM; says which in the log.
void libretro_choose_bios(LibretroCore *core);
// Whether the content is a cartridge the program takes; keeps the bytes
// that go to the machine in core->cart. A refused one is logged.
bool libretro_take_cart(LibretroCore *core, const uint8_t *bytes, size_t size);
// Powers the console on with the BIOS, the cartridge and the options.
void libretro_power_on(LibretroCore *core);

// libretro_options.cpp
void libretro_options_declare(LibretroCore *core);
// Reads the options; applies to a loaded machine what changed. True when
// the picture's size or timing changed (the frontend is then told).
bool libretro_options_read(LibretroCore *core);

// libretro_video.cpp
void libretro_video_geometry(const LibretroCore *core, retro_game_geometry *geometry);
void libretro_video_timing(const LibretroCore *core, retro_system_timing *timing);
void libretro_video_start(LibretroCore *core);   // the pixel pair table
void libretro_video_send(LibretroCore *core);

// libretro_audio.cpp: the frame's samples to audio_batch.
void libretro_audio_start(LibretroCore *core);
void libretro_audio_send(LibretroCore *core);

// libretro_input.cpp
void libretro_input_declare(LibretroCore *core);
// The device types each port offers, and plugging the chosen ones into
// the machine (after every power-on too).
void libretro_input_declare_devices(LibretroCore *core);
void libretro_input_set_device(LibretroCore *core, unsigned port, unsigned device);
void libretro_input_apply_devices(LibretroCore *core);
void libretro_input_read(LibretroCore *core);
void libretro_input_keyboard(bool down, unsigned keycode, uint32_t character, uint16_t modifiers);

// libretro_state.cpp
size_t libretro_state_size();
bool libretro_state_write(const LibretroCore *core, uint8_t *out, size_t size);
bool libretro_state_read(LibretroCore *core, const uint8_t *bytes, size_t size);

// libretro_cheats.cpp
void libretro_cheats_reset(LibretroCore *core);
void libretro_cheats_set(LibretroCore *core, unsigned index, bool enabled, const char *code);
void libretro_cheats_apply(LibretroCore *core);

// libretro_memory.cpp
void libretro_memory_declare(LibretroCore *core);
void *libretro_memory_data(LibretroCore *core, unsigned id);
size_t libretro_memory_size(const LibretroCore *core, unsigned id);
void libretro_memory_before_frame(LibretroCore *core);
void libretro_memory_after_frame(LibretroCore *core);

// The boot ROM assembled from roms/boot/boot.asm (a generated file).
extern const uint8_t libretro_boot_rom[];
extern const size_t libretro_boot_rom_size;
