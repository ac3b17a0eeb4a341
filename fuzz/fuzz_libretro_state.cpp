// The libretro core's save-state reader (retro_unserialize) on states made
// from the input: a real state of the demo, with the input written over it
// at the place its first four bytes name and the checksum at its end made
// right again, so that every value check of the record, the extension and
// the core's trailer is reached (a wrong checksum alone would refuse all
// of them first). A state taken is run for a frame, saved and must load
// again; a state refused must leave the console as it was (the same bytes
// saved before and after).
#include <dlfcn.h>
#include <zlib.h>

#include <libretro-common/libretro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_check.h"

struct FuzzCore {
    void (*run)();
    size_t (*size)();
    bool (*serialize)(void *, size_t);
    bool (*unserialize)(const void *, size_t);
    std::vector<uint8_t> start;   // the demo's state after 30 frames
};

static FuzzCore fuzz_core;

static void fuzz_log(retro_log_level, const char *, ...) {}

static bool fuzz_environment(unsigned command, void *data) {
    if (command == RETRO_ENVIRONMENT_GET_LOG_INTERFACE) {
        static_cast<retro_log_callback *>(data)->log = fuzz_log;
        return true;
    }
    return command == RETRO_ENVIRONMENT_SET_PIXEL_FORMAT;
}

static void fuzz_video(const void *, unsigned, unsigned, size_t) {}
static size_t fuzz_audio(const int16_t *, size_t frames) { return frames; }
static void fuzz_poll() {}
static int16_t fuzz_input(unsigned, unsigned, unsigned, unsigned) { return 0; }

template <class F>
static F fuzz_symbol(void *library, const char *name) {
    void *symbol = dlsym(library, name);
    if (!symbol) {
        std::fprintf(stderr, "fuzz_libretro_state: no %s in the core\n", name);
        std::abort();
    }
    return reinterpret_cast<F>(symbol);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    void *library = dlopen(CV_LIBRETRO_CORE, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "fuzz_libretro_state: %s\n", dlerror());
        std::abort();
    }
    fuzz_symbol<void (*)(retro_environment_t)>(library, "retro_set_environment")(fuzz_environment);
    fuzz_symbol<void (*)()>(library, "retro_init")();
    fuzz_symbol<void (*)(retro_video_refresh_t)>(library, "retro_set_video_refresh")(fuzz_video);
    fuzz_symbol<void (*)(retro_audio_sample_batch_t)>(library, "retro_set_audio_sample_batch")(fuzz_audio);
    fuzz_symbol<void (*)(retro_input_poll_t)>(library, "retro_set_input_poll")(fuzz_poll);
    fuzz_symbol<void (*)(retro_input_state_t)>(library, "retro_set_input_state")(fuzz_input);
    fuzz_core.run = fuzz_symbol<void (*)()>(library, "retro_run");
    fuzz_core.size = fuzz_symbol<size_t (*)()>(library, "retro_serialize_size");
    fuzz_core.serialize = fuzz_symbol<bool (*)(void *, size_t)>(library, "retro_serialize");
    fuzz_core.unserialize = fuzz_symbol<bool (*)(const void *, size_t)>(library, "retro_unserialize");
    std::vector<uint8_t> cart;
    if (FILE *file = std::fopen(CV_ROM_DIR "/default.rom", "rb")) {
        int c;
        while ((c = std::fgetc(file)) != EOF) cart.push_back(static_cast<uint8_t>(c));
        std::fclose(file);
    }
    const retro_game_info game = {"default.rom", cart.data(), cart.size(), nullptr};
    if (!fuzz_symbol<bool (*)(const retro_game_info *)>(library, "retro_load_game")(&game)) {
        std::fputs("fuzz_libretro_state: the demo does not load\n", stderr);
        std::abort();
    }
    for (int frame = 0; frame < 30; ++frame) fuzz_core.run();
    fuzz_core.start.resize(fuzz_core.size());
    fuzz_core.serialize(fuzz_core.start.data(), fuzz_core.start.size());
    return 0;
}

// Saves into `state`, a buffer kept by the caller: the sanitizer's
// allocator makes a fresh state-sized buffer cost more than the save.
static void fuzz_save(std::vector<uint8_t> *state) {
    state->resize(fuzz_core.size());
    fuzz_require(fuzz_core.serialize(state->data(), state->size()), "a loaded game saves");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static std::vector<uint8_t> state, before, after;
    state.assign(fuzz_core.start.begin(), fuzz_core.start.end());
    uint32_t at = 0;
    if (size >= 4) {
        std::memcpy(&at, data, 4);
        data += 4;
        size -= 4;
    }
    const size_t body = state.size() - 4;
    at %= static_cast<uint32_t>(body);
    for (size_t i = 0; i < size && at + i < body; ++i) state[at + i] = data[i];
    const uint32_t crc = static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), state.data(), static_cast<uInt>(body)));
    std::memcpy(state.data() + body, &crc, 4);

    fuzz_require(fuzz_core.unserialize(fuzz_core.start.data(), fuzz_core.start.size()), "the demo's state loads");
    fuzz_save(&before);
    if (!fuzz_core.unserialize(state.data(), state.size())) {
        fuzz_save(&after);
        fuzz_require(after == before, "a refused state changes nothing");
        return 0;
    }
    fuzz_core.run();
    fuzz_save(&after);
    fuzz_require(fuzz_core.unserialize(after.data(), after.size()), "a state saved after a frame loads");
    return 0;
}
