// A small libretro frontend for the tests: it loads its own copy of the
// built core (so two hosts run two instances, as RetroArch's run-ahead
// does with its second instance), answers the environment calls the core
// makes (a system folder, the log, the core options, the memory map),
// feeds the pads and keeps each frame's picture and samples.
#pragma once

#include <libretro-common/libretro.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct RetroFrame {
    unsigned width = 0, height = 0;
    std::vector<uint16_t> pixels;   // RGB565, width x height, rows packed
    std::vector<int16_t> samples;   // stereo frames of this retro_run
    bool operator==(const RetroFrame &other) const {
        return width == other.width && height == other.height && pixels == other.pixels && samples == other.samples;
    }
};

struct RetroHost {
    void *library = nullptr;
    std::string copy;                              // the core's copy this host loaded
    std::string system_dir;                        // "" for a frontend without one
    std::map<std::string, std::string> options;    // core option values the frontend gives
    bool options_changed = false;
    std::vector<std::string> log;                  // the core's log lines
    std::vector<retro_memory_descriptor> memory_map;
    retro_keyboard_event_t keyboard = nullptr;
    retro_pixel_format format = RETRO_PIXEL_FORMAT_0RGB1555;
    std::vector<retro_input_descriptor> descriptors;
    std::vector<std::string> descriptor_names;
    uint16_t buttons[2] = {0, 0};                  // bit n: RETRO_DEVICE_ID_JOYPAD n held
    int16_t right_x[2] = {0, 0};                   // right stick, x
    int16_t right_y[2] = {0, 0};                   // right stick, y
    int16_t left_x[2] = {0, 0};                    // left stick, x
    int16_t mouse_x = 0, mouse_y = 0;              // port 1's mouse motion in each frame
    uint16_t mouse_buttons = 0;                    // bit n: RETRO_DEVICE_ID_MOUSE n held
    std::vector<std::vector<std::string>> device_names;   // per port, the device types offered
    RetroFrame frame;                              // the latest retro_run's

    // The core's functions.
    void (*init)();
    void (*deinit)();
    void (*set_environment)(retro_environment_t);
    void (*set_video_refresh)(retro_video_refresh_t);
    void (*set_audio_sample)(retro_audio_sample_t);
    void (*set_audio_sample_batch)(retro_audio_sample_batch_t);
    void (*set_input_poll)(retro_input_poll_t);
    void (*set_input_state)(retro_input_state_t);
    void (*get_system_info)(retro_system_info *);
    void (*get_system_av_info)(retro_system_av_info *);
    bool (*load_game)(const retro_game_info *);
    void (*unload_game)();
    void (*run_frame)();
    void (*reset)();
    void (*set_port_device)(unsigned, unsigned);
    size_t (*serialize_size)();
    bool (*serialize)(void *, size_t);
    bool (*unserialize)(const void *, size_t);
    void (*cheat_reset)();
    void (*cheat_set)(unsigned, bool, const char *);
    void *(*get_memory_data)(unsigned);
    size_t (*get_memory_size)(unsigned);
    unsigned (*api_version)();

    ~RetroHost();
};

// Loads a fresh copy of the core and calls retro_set_environment and
// retro_init; "" or what went wrong.
std::string retro_host_open(RetroHost *host, const std::string &core_path);

// Loads the content bytes; what retro_load_game returns.
bool retro_host_load(RetroHost *host, const std::vector<uint8_t> &content, const char *path = "game.col");

// One retro_run; the frame is in host->frame.
void retro_host_run(RetroHost *host);

std::vector<uint8_t> retro_host_save(RetroHost *host);
bool retro_host_restore(RetroHost *host, const std::vector<uint8_t> &state);

// Whether a line of the core's log contains `text`.
bool retro_host_logged(const RetroHost &host, const std::string &text);

std::vector<uint8_t> retro_read_file(const std::string &path);
