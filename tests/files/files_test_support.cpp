/*
 * Gives the file tests their surroundings: a temporary home folder with an App on top of it,
 * helpers for whole files, and a console to run. SetUp creates the folder first, then the App, and
 * then points the App at the folder; TearDown removes both and restores the global hardware state.
 * The file helpers take full paths, which tests build with path(). boot_demo prepares the machine
 * and passes on to run_frames, which tests can also call to go further.
 */
#include "tests/files/files_test_support.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "frontend/cart_file.h"
#include "frontend/game_path.h"
#include "platform/hw.h"
#include "test_app.h"

// One copy for the whole process, enough because the tests run one after another.
static HwState saved_hw;

void FilesTest::SetUp() {
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/files_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    // Saved before the App exists, so whatever its creation changes in hw_state is undone as well.
    saved_hw = hw_state;
    app_ = test_app_new();
    ASSERT_NE(app_, nullptr);
    ASSERT_TRUE(test_app_open_screen(app_));
    ASSERT_NE(app_->screen.stretch, nullptr);
    for (int slot = 0; slot < APP_SLOT_COUNT; ++slot) {
        ASSERT_NE(app_->session.slots[slot].thumbnail, nullptr);
    }
    // HomeDir has to be set before the folders are made, since they belong under it.
    std::snprintf(app_->session.HomeDir, sizeof app_->session.HomeDir, "%s", home_.c_str());
    game_files_make_folders(app_);
    std::snprintf(app_->session.GameName, sizeof app_->session.GameName, "default");
}

void FilesTest::TearDown() {
    std::error_code ignored;
    // A test may have taken away rights on the home folder; without them its entries could not be
    // removed.
    std::filesystem::permissions(home_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(home_, ignored);
    test_app_delete(app_);
    app_ = nullptr;
    // Restored last, so that changes made while deleting the App do not remain.
    hw_state = saved_hw;
}

std::string FilesTest::path(const std::string &relative) const {
    return home_ + "/" + relative;
}

void FilesTest::remove_game_folders() const {
    for (const char *folder : {"save", "set", "cht", "joy", "kbd", "txt", "scr", "roms"}) {
        // A folder that is already gone is not an error here.
        std::filesystem::remove_all(path(folder));
    }
}

bool write_bytes(const std::string &path, const std::vector<uint8_t> &bytes) {
    FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a failed write, and buffered data may fail only at this point,
    // so both results count.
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

// A file that cannot be opened gives an empty string, the same as an empty file.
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
    // The directory iterator has no defined order, so sorting lets tests compare against a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

bool read_gzip(const std::string &path, std::vector<uint8_t> *bytes) {
    gzFile gz = gzopen(path.c_str(), "rb");
    // zlib also opens plain files and passes them through unchanged; gzdirect tells those apart.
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
    // gzread returns -1 for damaged data, while a stream cut short shows up as an error from
    // gzclose.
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

// The cartridge goes through the program's loader, header check included.
void boot_demo(App *app, int frames) {
    ASSERT_TRUE(test_app_power_on(app));   // our boot ROM is BIOS-sized
    ASSERT_TRUE(cart_load_file(app, test_rom_path("default").c_str()));
    app_reset_console(app);
    run_frames(app, frames);
}

void run_frames(App *app, int frames) {
    for (int i = 0; i < frames; ++i) {
        machine_run_frame(app->machine);
        machine_flush_sound(app->machine);
    }
    // Runs even for zero frames, so boot_demo(app, 0) also ends with a finished frame.
    machine_finish_frame(app->machine);
}
