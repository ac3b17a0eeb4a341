// The sound of the real program: started in a folder of its own in the X
// server of x_start_server, its main menu left with A, its sound written by
// SDL's disk audio driver (44100 Hz, 16-bit stereo).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

constexpr int PROGRAM_SOUND_RATE = 44100;

// Runs ./colecowiz in folder, leaves its main menu with A and lets it run
// until its sound file holds `seconds` of sound more (or a minute is up, or
// it ends), then stops it. Returns the left channel.
std::vector<int16_t> program_sound_record(const std::filesystem::path &folder, double seconds);
