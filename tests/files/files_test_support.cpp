#include "tests/files/files_test_support.h"

#include <SDL.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "frontend/app.h"
#include "platform/hw.h"
#include "formats/cart.h"
#include "core/coleco.h"
#include "core/psg.h"
#include "core/vdp.h"
#include "core/vdp_render.h"
#include "core/z80.h"
#include "frontend/gfx.h"
#include "frontend/game_path.h"
#include "frontend/settings.h"

static Settings saved_settings;
static HwState saved_hw;

void FilesTest::SetUp() {
    char pattern[] = "/tmp/files_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    saved_settings = settings;
    saved_hw = hw_state;
    std::snprintf(settings.HomeDir, sizeof settings.HomeDir, "%s", home_.c_str());
    game_files_make_folders();
    std::snprintf(settings.GameName, sizeof settings.GameName, "default");
    for (SlotInfo &slot : settings.slots) {
        slot.used = 0;
        slot.has_thumb = 0;
        slot.mtime = 0;
    }
    for (Cheat &cheat : settings.cheats) {
        cheat = Cheat{};
    }
}

void FilesTest::TearDown() {
    std::error_code ignored;
    std::filesystem::permissions(home_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(home_, ignored);
    settings = saved_settings;
    hw_state = saved_hw;
    coleco_set_video_standard(settings.cv_ntsc);
}

std::string FilesTest::path(const std::string &relative) const {
    return home_ + "/" + relative;
}

void FilesTest::remove_game_folders() const {
    for (const char *folder : {"save", "set", "cht", "joy", "kbd", "txt", "scr", "roms"}) {
        std::filesystem::remove_all(path(folder));
    }
}

bool write_bytes(const std::string &path, const std::vector<uint8_t> &bytes) {
    FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

bool write_text(const std::string &path, const std::string &text) {
    return write_bytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool read_bytes(const std::string &path, std::vector<uint8_t> *bytes) {
    FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    bytes->clear();
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes->insert(bytes->end(), chunk, chunk + got);
    }
    std::fclose(file);
    return true;
}

std::string read_text(const std::string &path) {
    std::vector<uint8_t> bytes;
    read_bytes(path, &bytes);
    return std::string(bytes.begin(), bytes.end());
}

bool file_exists(const std::string &path) {
    return std::filesystem::exists(path);
}

std::vector<std::string> folder_entries(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool read_gzip(const std::string &path, std::vector<uint8_t> *bytes) {
    gzFile gz = gzopen(path.c_str(), "rb");
    if (gz == nullptr || gzdirect(gz)) {
        if (gz) gzclose(gz);
        return false;
    }
    bytes->clear();
    uint8_t chunk[4096];
    int got;
    while ((got = gzread(gz, chunk, sizeof chunk)) > 0) {
        bytes->insert(bytes->end(), chunk, chunk + got);
    }
    return gzclose(gz) == Z_OK && got == 0;
}

bool write_gzip(const std::string &path, const std::vector<uint8_t> &bytes) {
    gzFile gz = gzopen(path.c_str(), "wb");
    if (gz == nullptr) {
        return false;
    }
    const bool ok = bytes.empty() || gzwrite(gz, bytes.data(), static_cast<unsigned>(bytes.size())) ==
                                         static_cast<int>(bytes.size());
    return gzclose(gz) == Z_OK && ok;
}

// The video chip's colours in the screen format, as the start-up maps them.
static void map_palette() {
    for (int i = 0; i < 16; ++i) {
        const PaletteColour &c = vdp_palette[i];
        vdp_state.palette565[i] = gfx_map_rgb(c.r, c.g, c.b);
    }
}

void boot_demo(int frames) {
    ASSERT_TRUE(coleco_allocate());
    ASSERT_TRUE(vdp_render_init());
    std::memset(vdp_frame.pixels, 0, FRAME_WIDTH * FRAME_HEIGHT);
    vdp_state.read_address = 0;
    vdp_state.write_address = 0;
    vdp_state.first_byte = 0;
    z80_state = Z80State{};
    coleco_stop_after_frames = 0;
    coleco_set_video_standard(1);
    z80_state.cycles_per_slice = coleco_state.line_cycles;
    map_palette();
    ASSERT_TRUE(coleco_load_bios(CV_ROM_DIR "/boot.rom"));   // our boot ROM is BIOS-sized
    ASSERT_TRUE(cart_load_file(CV_ROM_DIR "/default.rom"));
    coleco_reset();
    run_frames(frames);
}

void run_frames(int frames) {
    settings.cv_speed_limiter = 0;   // frames as fast as the host runs them
    coleco_run_frames(frames);
}

static SDL_Surface *rgb565_surface(int width, int height) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
}

void files_test_open_surfaces() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    stretch_surface = rgb565_surface(APP_STRETCH_WIDTH, APP_STRETCH_HEIGHT);
    ASSERT_NE(stretch_surface, nullptr);
    settings.game_surface = stretch_surface;
    for (int slot = 0; slot < APP_SLOT_COUNT; ++slot) {
        slot_thumb_surfaces[slot] = rgb565_surface(APP_THUMB_WIDTH, APP_THUMB_HEIGHT);
        ASSERT_NE(slot_thumb_surfaces[slot], nullptr);
        settings.slots[slot].thumbnail = slot_thumb_surfaces[slot];
    }
}
