// Shared pieces of the per-game file tests: a fresh App with its home
// folder for every test, whole files read and written, the console booted
// with our own boot ROM and demo cartridge, and gzip streams read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/app.h"

// Every test runs on a fresh App: the screen and the work surfaces of the
// real SDL (dummy drivers), HomeDir a new temporary folder holding the
// per-game folders, GameName "default", an empty slot table and cheat table.
class FilesTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // home_ + "/" + relative
    std::string path(const std::string &relative) const;
    // Removes the per-game folders, as on a fresh installation.
    void remove_game_folders() const;

    App *app_ = nullptr;
    std::string home_;
};

bool write_text(const std::string &path, const std::string &text);
bool write_bytes(const std::string &path, const std::vector<uint8_t> &bytes);
// The whole file; false when it cannot be read.
bool read_bytes(const std::string &path, std::vector<uint8_t> *bytes);
std::string read_text(const std::string &path);
bool file_exists(const std::string &path);
// Names of the entries of a folder, sorted.
std::vector<std::string> folder_entries(const std::string &folder);

// The uncompressed content of a gzip file; false when it is not one or is damaged.
bool read_gzip(const std::string &path, std::vector<uint8_t> *bytes);
bool write_gzip(const std::string &path, const std::vector<uint8_t> &bytes);

// The App's machine with our boot ROM and the demo cartridge, reset as the
// program's start resets it (the mixer too), and run for `frames` frames
// (the picture, RAM, video memory and sound all move).
void boot_demo(App *app, int frames);

// `frames` frames of the console as the loop runs them (each one's sound
// handed to the mixer), the last frame end then finished: the video
// chip's end-of-frame status and the frame interrupt are in the machine,
// so nothing of the run is held outside what a state file records.
void run_frames(App *app, int frames);
