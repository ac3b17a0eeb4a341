// The test frontend: dlopen of a private copy of the core, and callbacks
// that reach the host whose core is running (the callbacks carry no
// context, so each call into a core names its host first).
#include "retro_host.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

// Runs a libretro core inside the test process and records what it hands back. retro_host_open
// copies and loads the library, binds its functions and registers the static callbacks; load, run,
// save and restore then set active_host and call into the core, whose callbacks read inputs from
// that host and write pictures, samples and log lines to it. The pointer is shared by all hosts,
// so calls into two cores must not overlap, and a direct call through a host's function pointers
// leaves the callbacks on the host named last.
static RetroHost *active_host;

// The level is dropped, and vsnprintf cuts a message after 1023 characters to leave room for the
// terminator.
static void host_log(retro_log_level, const char *format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    active_host->log.push_back(line);
}

static bool host_environment(unsigned command, void *data) {
    RetroHost *host = active_host;
    switch (command) {
    case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
        // The core gets a pointer into system_dir itself, so the string must not change while the
        // core still uses it.
        if (host->system_dir.empty()) return false;
        *static_cast<const char **>(data) = host->system_dir.c_str();
        return true;
    case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
        static_cast<retro_log_callback *>(data)->log = host_log;
        return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
        host->format = *static_cast<const retro_pixel_format *>(data);
        return true;
    case RETRO_ENVIRONMENT_SET_VARIABLES:
        for (const retro_variable *v = static_cast<const retro_variable *>(data); v->key; ++v) {
            // The first value of "Name; a|b" is the default.
            std::string values = std::strchr(v->value, ';') + 2;
            // The + 2 above skips "; ", so "Speed; slow|fast" leaves "slow|fast" and stores
            // "slow"; with no '|', find gives npos and the whole text is kept. A value the test
            // set beforehand wins over the default.
            if (!host->options.count(v->key)) host->options[v->key] = values.substr(0, values.find('|'));
        }
        return true;
    case RETRO_ENVIRONMENT_GET_VARIABLE: {
        retro_variable *v = static_cast<retro_variable *>(data);
        auto found = host->options.find(v->key);
        v->value = found == host->options.end() ? nullptr : found->second.c_str();
        return found != host->options.end();
    }
    case RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE:
        *static_cast<bool *>(data) = host->options_changed;
        // Reading the flag clears it, so one change is reported to the core once.
        host->options_changed = false;
        return true;
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
        host->descriptors.clear();
        host->descriptor_names.clear();
        for (const retro_input_descriptor *d = static_cast<const retro_input_descriptor *>(data); d->description; ++d) {
            host->descriptors.push_back(*d);
            // The text is copied into a string because the descriptor holds just a pointer to the
            // core's own characters.
            host->descriptor_names.push_back(d->description);
        }
        return true;
    case RETRO_ENVIRONMENT_SET_CONTROLLER_INFO: {
        active_host->device_names.clear();
        // The port list ends at an entry whose types pointer is null.
        for (const retro_controller_info *port = static_cast<const retro_controller_info *>(data); port->types;
             ++port) {
            std::vector<std::string> names;
            for (unsigned i = 0; i < port->num_types; ++i) names.push_back(port->types[i].desc);
            active_host->device_names.push_back(names);
        }
        return true;
    }
    case RETRO_ENVIRONMENT_SET_MEMORY_MAPS: {
        const retro_memory_map *map = static_cast<const retro_memory_map *>(data);
        // Copies the descriptors, but their pointers still lead into the core's memory.
        host->memory_map.assign(map->descriptors, map->descriptors + map->num_descriptors);
        return true;
    }
    case RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK:
        host->keyboard = static_cast<const retro_keyboard_callback *>(data)->callback;
        return true;
    case RETRO_ENVIRONMENT_SET_SYSTEM_AV_INFO:
    case RETRO_ENVIRONMENT_SET_GEOMETRY:
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
        return true;
    default:
        // False tells the core that this frontend doesn't support the command.
        return false;
    }
}

static void host_video(const void *data, unsigned width, unsigned height, size_t pitch) {
    RetroFrame &frame = active_host->frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.resize(size_t(width) * height);
    for (unsigned y = 0; y < height; ++y) {
        // pitch is the core's row length in bytes and may exceed width * 2; dropping the padding
        // lets frames be compared pixel by pixel. At width 256, row 2 starts at pixel 512 and
        // takes 512 bytes from data + 2 * pitch. The copy assumes 16-bit pixels, whatever format
        // the core announced.
        std::memcpy(&frame.pixels[size_t(y) * width], static_cast<const uint8_t *>(data) + y * pitch, width * 2);
    }
}

static void host_sample(int16_t left, int16_t right) {
    active_host->frame.samples.push_back(left);
    active_host->frame.samples.push_back(right);
}

static size_t host_batch(const int16_t *data, size_t frames) {
    // One audio frame is a left and a right sample, so 100 frames append 200 values; returning
    // frames reports them all as consumed.
    active_host->frame.samples.insert(active_host->frame.samples.end(), data, data + frames * 2);
    return frames;
}

// Nothing to fetch: tests write the input fields directly before a run.
static void host_poll() {}

static int16_t host_input(unsigned port, unsigned device, unsigned index, unsigned id) {
    if (port > 1) return 0;
    // The id is the bit number: with buttons[0] = 0x100, id 8 gives 1 and id 7 gives 0.
    if (device == RETRO_DEVICE_JOYPAD) return (active_host->buttons[port] >> id) & 1;
    if (device == RETRO_DEVICE_ANALOG && index == RETRO_DEVICE_INDEX_ANALOG_RIGHT) {
        return id == RETRO_DEVICE_ID_ANALOG_X ? active_host->right_x[port] : active_host->right_y[port];
    }
    if (device == RETRO_DEVICE_ANALOG && index == RETRO_DEVICE_INDEX_ANALOG_LEFT && id == RETRO_DEVICE_ID_ANALOG_X) {
        return active_host->left_x[port];
    }
    if (device == RETRO_DEVICE_MOUSE && port == 0) {
        if (id == RETRO_DEVICE_ID_MOUSE_X) return active_host->mouse_x;
        if (id == RETRO_DEVICE_ID_MOUSE_Y) return active_host->mouse_y;
        return (active_host->mouse_buttons >> id) & 1;
    }
    return 0;
}

// F is deduced from the field that receives the pointer, so the field's declared signature must
// match the core's function.
template <class F>
static bool host_symbol(void *library, const char *name, F *out) {
    *out = reinterpret_cast<F>(dlsym(library, name));
    return *out != nullptr;
}

std::string retro_host_open(RetroHost *host, const std::string &core_path) {
    char pattern[] = "/tmp/colecowiz_core_XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) return "no temporary file";
    close(fd);
    // Recorded before the steps that can fail, so the destructor removes the temporary file even
    // when opening stops early.
    host->copy = pattern;
    {
        // The inner scope closes both streams, which flushes the copy to disk before dlopen reads
        // it.
        std::ifstream in(core_path, std::ios::binary);
        std::ofstream out(host->copy, std::ios::binary);
        out << in.rdbuf();
        if (!in || !out) return "can't copy " + core_path;
    }
    // dlopen returns the same instance for a file already loaded; a separate file gives each host
    // its own core globals. RTLD_LOCAL keeps the cores' equal retro_ names apart.
    host->library = dlopen(host->copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!host->library) return dlerror();
    void *l = host->library;
    const bool all = host_symbol(l, "retro_init", &host->init) && host_symbol(l, "retro_deinit", &host->deinit) &&
        host_symbol(l, "retro_set_environment", &host->set_environment) &&
        host_symbol(l, "retro_set_video_refresh", &host->set_video_refresh) &&
        host_symbol(l, "retro_set_audio_sample", &host->set_audio_sample) &&
        host_symbol(l, "retro_set_audio_sample_batch", &host->set_audio_sample_batch) &&
        host_symbol(l, "retro_set_input_poll", &host->set_input_poll) &&
        host_symbol(l, "retro_set_input_state", &host->set_input_state) &&
        host_symbol(l, "retro_get_system_info", &host->get_system_info) &&
        host_symbol(l, "retro_get_system_av_info", &host->get_system_av_info) &&
        host_symbol(l, "retro_load_game", &host->load_game) && host_symbol(l, "retro_unload_game", &host->unload_game) &&
        host_symbol(l, "retro_run", &host->run_frame) && host_symbol(l, "retro_reset", &host->reset) &&
        host_symbol(l, "retro_set_controller_port_device", &host->set_port_device) &&
        host_symbol(l, "retro_serialize_size", &host->serialize_size) &&
        host_symbol(l, "retro_serialize", &host->serialize) && host_symbol(l, "retro_unserialize", &host->unserialize) &&
        host_symbol(l, "retro_cheat_reset", &host->cheat_reset) && host_symbol(l, "retro_cheat_set", &host->cheat_set) &&
        host_symbol(l, "retro_get_memory_data", &host->get_memory_data) &&
        host_symbol(l, "retro_get_memory_size", &host->get_memory_size) &&
        host_symbol(l, "retro_api_version", &host->api_version);
    if (!all) return "a retro_ function is missing";
    active_host = host;
    // libretro wants the environment callback before retro_init, and active_host must be set by
    // then because the core may call back at once.
    host->set_environment(host_environment);
    host->init();
    host->set_video_refresh(host_video);
    host->set_audio_sample(host_sample);
    host->set_audio_sample_batch(host_batch);
    host->set_input_poll(host_poll);
    host->set_input_state(host_input);
    return "";
}

RetroHost::~RetroHost() {
    if (library) {
        // Unloading can also reach the callbacks. dlclose comes last because the two functions
        // before it live in the library.
        active_host = this;
        unload_game();
        deinit();
        dlclose(library);
    }
    if (!copy.empty()) unlink(copy.c_str());
}

bool retro_host_load(RetroHost *host, const std::vector<uint8_t> &content, const char *path) {
    active_host = host;
    const retro_game_info game = {path, content.data(), content.size(), nullptr};
    return host->load_game(&game);
}

void retro_host_run(RetroHost *host) {
    active_host = host;
    // The audio callbacks append, so without this the samples of earlier runs would pile up. The
    // picture stays until the core sends a new one.
    host->frame.samples.clear();
    host->run_frame();
}

std::vector<uint8_t> retro_host_save(RetroHost *host) {
    active_host = host;
    std::vector<uint8_t> state(host->serialize_size());
    // An empty vector means the core refused to save.
    if (!host->serialize(state.data(), state.size())) state.clear();
    return state;
}

bool retro_host_restore(RetroHost *host, const std::vector<uint8_t> &state) {
    active_host = host;
    return host->unserialize(state.data(), state.size());
}

bool retro_host_logged(const RetroHost &host, const std::string &text) {
    for (const std::string &line : host.log) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

std::vector<uint8_t> retro_read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    // Reads raw bytes, whitespace included; a file that can't be opened gives an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
