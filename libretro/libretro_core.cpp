// The libretro entry points: the instance's one core record, the
// frontend's callbacks, loading a game and running a frame. What each
// step does lives in the file named after it (libretro_core.h).
#include "libretro/libretro_core.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/cart.h"

// The frontend may hand its callbacks over before retro_init, so the
// record itself is always there; the machine is made by retro_init.
static LibretroCore core_record;
// Static storage starts the record zeroed, so the machine, the log and the callbacks are null
// until a call sets them.
static LibretroCore *const core_instance = &core_record;

// Lets libretro_input_keyboard find the record, since the frontend's keyboard callback carries no
// core pointer.
LibretroCore *libretro_core() {
    return core_instance;
}

// Text beyond 511 characters is cut. The prefix and the newline are added here, so callers pass
// neither.
void libretro_log(retro_log_level level, const char *format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (core_instance->log) {
        core_instance->log(level, "[ColecoWiz] %s\n", line);
    } else {
        std::fprintf(stderr, "[ColecoWiz] %s\n", line);
    }
}

RETRO_API unsigned retro_api_version(void) {
    return RETRO_API_VERSION;
}

// The machine lives from retro_init to retro_deinit; the options start
// at their defaults.
RETRO_API void retro_init(void) {
    LibretroCore *core = core_instance;
    // A repeated retro_init keeps the existing machine. calloc runs no constructor, so Machine has
    // to be usable from all-zero bytes; if it fails, the pointer stays null and retro_load_game
    // refuses.
    if (!core->machine) {
        core->machine = static_cast<Machine *>(std::calloc(1, sizeof(Machine)));
    }
    core->loaded = false;
    libretro_video_start(core);
    // These also serve as fallbacks: libretro_options_read keeps the current value of an option
    // the frontend has no answer for.
    core->ntsc = 1;
    core->sgm = 1;
    core->border = 1;
}

RETRO_API void retro_deinit(void) {
    std::free(core_instance->machine);
    // Nulling the pointer makes a second retro_deinit harmless and lets a later retro_init
    // allocate again.
    core_instance->machine = nullptr;
    core_instance->loaded = false;
    core_instance->cart.clear();
    core_instance->cheats.clear();
}

RETRO_API void retro_get_system_info(retro_system_info *info) {
    std::memset(info, 0, sizeof *info);
    info->library_name = "ColecoWiz";
    info->library_version = "1.0";
    info->valid_extensions = "col|rom|bin";
    // The frontend then passes the content as bytes in memory, which retro_load_game relies on
    // through game->data.
    info->need_fullpath = false;
    info->block_extract = false;
}

RETRO_API void retro_get_system_av_info(retro_system_av_info *info) {
    std::memset(info, 0, sizeof *info);
    libretro_video_geometry(core_instance, &info->geometry);
    libretro_video_timing(core_instance, &info->timing);
}

RETRO_API void retro_set_environment(retro_environment_t environment) {
    // Stored first, because the declare functions below call through core->environment. None of
    // them may use the machine, which may not exist yet.
    core_instance->environment = environment;
    bool no_game = false;
    environment(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &no_game);
    libretro_options_declare(core_instance);
    libretro_input_declare(core_instance);
    libretro_input_declare_devices(core_instance);
}

RETRO_API void retro_set_video_refresh(retro_video_refresh_t video) {
    core_instance->video = video;
}
RETRO_API void retro_set_audio_sample(retro_audio_sample_t sample) {
    core_instance->audio_sample = sample;
}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t batch) {
    core_instance->audio_batch = batch;
}
RETRO_API void retro_set_input_poll(retro_input_poll_t poll) {
    core_instance->input_poll = poll;
}
RETRO_API void retro_set_input_state(retro_input_state_t state) {
    core_instance->input_state = state;
}

// Without a game the choice is only recorded. A wheel or roller asked for on port index 1 is
// stored as a plain pad.
RETRO_API void retro_set_controller_port_device(unsigned port, unsigned device) {
    libretro_input_set_device(core_instance, port, device);
}

RETRO_API void retro_reset(void) {
    if (core_instance->loaded) {
        machine_reset(core_instance->machine);
    }
}

// Everything is checked before the machine is touched: a refused
// cartridge leaves the core without a game and retro_load_game false.
RETRO_API bool retro_load_game(const retro_game_info *game) {
    LibretroCore *core = core_instance;
    if (!core->machine || !game || !game->data) {
        libretro_log(RETRO_LOG_ERROR, "no cartridge given");
        return false;
    }
    retro_log_callback log = {};
    // Until this succeeds once, messages go to standard error, the one above included.
    if (core->environment(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &log)) {
        core->log = log.log;
    }
    const char *name = game->path ? game->path : "the cartridge";
    if (!libretro_take_cart(core, static_cast<const uint8_t *>(game->data), game->size)) {
        libretro_log(RETRO_LOG_ERROR, "can't load %s", name);
        return false;
    }
    retro_pixel_format format = RETRO_PIXEL_FORMAT_RGB565;
    // Without this request libretro assumes 0RGB1555, and the colours of the RGB565 frame would be
    // wrong.
    if (!core->environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) {
        libretro_log(RETRO_LOG_ERROR, "the frontend does not take RGB565 pictures");
        return false;
    }
    // The record is the machine's memory image, little-endian as every
    // machine the program runs on.
    uint64_t quirks = RETRO_SERIALIZATION_QUIRK_ENDIAN_DEPENDENT;
    core->environment(RETRO_ENVIRONMENT_SET_SERIALIZATION_QUIRKS, &quirks);
    retro_keyboard_callback keyboard = {libretro_input_keyboard};
    core->environment(RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK, &keyboard);
    // After an unload or on a first load, loaded is still false, so this only fills in the
    // settings; the power-on below then needs them, the BIOS and the cartridge in place.
    libretro_options_read(core);
    libretro_choose_bios(core);
    libretro_power_on(core);
    libretro_cheats_reset(core);
    // Follows the power-on because it also copies the RAM into ram_shadow; an older copy would
    // make the first frame take the differences for frontend writes.
    libretro_memory_declare(core);
    libretro_audio_start(core);
    core->loaded = true;
    libretro_log(RETRO_LOG_INFO, "loaded %s (%zu bytes)", name, game->size);
    return true;
}

RETRO_API bool retro_load_game_special(unsigned, const retro_game_info *, size_t) {
    return false;
}

// The machine stays allocated for the next load; clearing loaded is what stops frames, states and
// memory access.
RETRO_API void retro_unload_game(void) {
    core_instance->loaded = false;
    core_instance->cart.clear();
    libretro_cheats_reset(core_instance);
}

RETRO_API unsigned retro_get_region(void) {
    return !core_instance->ntsc ? RETRO_REGION_PAL : RETRO_REGION_NTSC;
}

// One frame: options that changed, input, cheats, the machine's frame,
// then its picture and its samples.
RETRO_API void retro_run(void) {
    LibretroCore *core = core_instance;
    if (!core->loaded) {
        return;
    }
    bool changed = false;
    // The options are read only after a reported change. Switching just the Super Game Module is
    // applied inside the read but returns false, so the frontend gets no new picture data.
    if (core->environment(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &changed) && changed &&
        libretro_options_read(core)) {
        retro_system_av_info info;
        retro_get_system_av_info(&info);
        core->environment(RETRO_ENVIRONMENT_SET_SYSTEM_AV_INFO, &info);
    }
    libretro_input_read(core);
    // Precedes the cheats so that their writes stay out of the comparison with ram_shadow. A
    // frontend write to 0x6405, for instance, is found in mirror 1 at offset 5 and sent through
    // the bus to all eight.
    libretro_memory_before_frame(core);
    libretro_cheats_apply(core);
    machine_run_frame(core->machine);
    machine_flush_sound(core->machine);
    // Renews ram_shadow after the game has run, or its own writes would pass for the frontend's
    // next time.
    libretro_memory_after_frame(core);
    libretro_video_send(core);
    libretro_audio_send(core);
}

// Needs no game: the size is the largest program state plus an 18-byte trailer (4 + 2 + 2 + 6 +
// 4).
RETRO_API size_t retro_serialize_size(void) {
    return libretro_state_size();
}

// A buffer larger than retro_serialize_size is accepted here, whereas retro_unserialize takes
// exactly that size.
RETRO_API bool retro_serialize(void *data, size_t size) {
    return core_instance->loaded &&
           libretro_state_write(core_instance, static_cast<uint8_t *>(data), size);
}

RETRO_API bool retro_unserialize(const void *data, size_t size) {
    return core_instance->loaded &&
           libretro_state_read(core_instance, static_cast<const uint8_t *>(data), size);
}

RETRO_API void retro_cheat_reset(void) {
    libretro_cheats_reset(core_instance);
}

RETRO_API void retro_cheat_set(unsigned index, bool enabled, const char *code) {
    libretro_cheats_set(core_instance, index, enabled, code);
}

// The address depends on the moment of the call: while module RAM covers the console's, it lies in
// console_ram instead of the memory image.
RETRO_API void *retro_get_memory_data(unsigned id) {
    return core_instance->loaded ? libretro_memory_data(core_instance, id) : nullptr;
}

RETRO_API size_t retro_get_memory_size(unsigned id) {
    return core_instance->loaded ? libretro_memory_size(core_instance, id) : 0;
}
