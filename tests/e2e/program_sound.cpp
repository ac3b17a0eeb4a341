/*
 * Records by watching a file grow: the program is started, its menu is left, and the size of its
 * raw sound file is polled until enough bytes have come. The program is then killed if it still
 * runs, and only after that is the file read.
 */
#include "program_sound.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "x_session.h"

namespace fs = std::filesystem;

namespace {

constexpr int FRAME_BYTES = 4;   // 16-bit stereo
constexpr int START_TIMEOUT_S = 60;

}  // namespace

std::vector<int16_t> program_sound_record(const fs::path &folder, double seconds) {
    const fs::path sound = folder / "sound.raw";
    const pid_t child = x_start_program_recording(folder.string(), sound.string());
    const std::string window = x_find_window("ColecoWiz");
    if (!window.empty()) {
        x_focus(window);
        x_wait_for_menu_cursor(window, 105, START_TIMEOUT_S * 1000);
        x_tap("a");
    }
    std::error_code no_size;
    // Sound written up to here does not count: 3 seconds ask for 529200 bytes beyond this size.
    const uintmax_t before = fs::file_size(sound, no_size);
    const uintmax_t wanted =
        (no_size ? 0 : before) + static_cast<uintmax_t>(seconds * PROGRAM_SOUND_RATE) * FRAME_BYTES;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(START_TIMEOUT_S);
    int status = 0;
    bool exited = false;
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code error;
        // On failure file_size returns the largest value, which would pass as enough, so the error
        // is checked too.
        if (fs::file_size(sound, error) >= wanted && !error) break;
        if (waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!exited) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    std::ifstream file(sound, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int16_t> left;
    for (size_t i = 0; i + FRAME_BYTES <= bytes.size(); i += FRAME_BYTES) {
        // Low byte first: 0x34 0x12 gives 0x1234. The unsigned casts prevent sign extension.
        left.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
    }
    return left;
}
