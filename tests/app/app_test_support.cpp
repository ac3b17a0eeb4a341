/*
 * Builds scratch folders on disk and puts recording or scripted functions into the global
 * `platform`. The recorders and the scripted event source write to one record file whose path sits
 * in a static buffer, so exit_record_install has to run before anything is to be noted.
 * event_script_install then sets the script and restarts its poll count and clock. All of this is
 * state of the process: one script and one record at a time, and the replaced members stay
 * replaced until somebody sets them again.
 */
#include "app_test_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/hw.h"
#include "platform/platform.h"
#include "test_app.h"
#include "platform/platform_registers.h"

// Also when the program is run by hand rather than through CTest.
static const int app_test_env = [] {
    // The last argument 0 keeps a driver already chosen in the environment. As the initialiser of
    // a static this runs before main, and so before SDL is started there.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    return 0;
}();

ScratchDir::ScratchDir() {
    // mkdtemp writes the name it chose over the X's in `pattern`, so the string holds the real
    // folder afterwards. If it fails, path is empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "cvapp-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : std::string();
}

ScratchDir::~ScratchDir() {
    // The overload with an error code does not throw; an exception leaving a destructor would end
    // the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void scratch_copy_skins(const ScratchDir &dir) {
    std::filesystem::copy(CV_PROGRAM_DIR "/graphics", dir.file("graphics"),
                          std::filesystem::copy_options::recursive);
}

void scratch_write_file(const std::string &path, size_t size, unsigned char fill) {
    std::ofstream out(path, std::ios::binary);
    out << std::string(size, static_cast<char>(fill));
}

// The copies throw when a source is missing or a target already exists, so this is for a fresh
// folder.
void scratch_make_home(const ScratchDir &dir, bool skins) {
    std::filesystem::copy_file(CV_ROM_DIR "/boot.rom", dir.file("coleco.rom"));
    std::filesystem::copy_file(CV_ROM_DIR "/default.rom", dir.file("default.rom"));
    if (skins) {
        scratch_copy_skins(dir);
    }
}

// The stand-ins run after the exit handler has closed the standard
// streams, so they write with plain system calls.
static char exit_record_file[4096];
// Plain arrays have no destructor, so both paths can still be read while the process is exiting. A
// path over 4095 characters is cut.
static char exit_pending_file[4096];

// The file is opened and closed for each line, so a line is in it even if the process ends right
// after.
static void exit_record_append(const std::string &line) {
    int fd = open(exit_record_file, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
        std::string text = line + "\n";
        // A failed write is passed over; the line is then absent from the record.
        if (write(fd, text.data(), text.size()) < 0) {
        }
        close(fd);
    }
}

// F_GETFD only asks about the descriptor, so the check itself leaves nothing behind on the stream.
static const char *exit_fd_state(int fd) {
    return fcntl(fd, F_GETFD) == -1 ? "closed" : "open";
}

static std::string exit_pending_text() {
    std::ifstream in(exit_pending_file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().empty() ? "-" : text.str();
}

// The registers are read before the window is released, as its addresses are gone afterwards. The
// offsets count bytes. A long pending text is cut to fit `line`.
static void exit_record_unmap(volatile uint8_t *window) {
    char line[256];
    if (window == nullptr) {
        snprintf(line, sizeof line, "unmap none");
    } else {
        uint32_t pll = *reinterpret_cast<volatile uint32_t *>(window + HW_REG_PLL0);
        uint32_t pwrmode = *reinterpret_cast<volatile uint32_t *>(window + HW_REG_PWRMODE);
        snprintf(line, sizeof line, "unmap pll=%06x pwrmode=%x stdout=%s pending=%s", pll, pwrmode,
                 exit_fd_state(STDOUT_FILENO), exit_pending_text().c_str());
    }
    exit_record_append(line);
    // Called directly, since platform.unmap_registers now leads back to this function. It also
    // runs when the window is nullptr.
    platform_unmap_register_window(window);
}

// Unlike a real replacement this returns, so the caller's code after it runs on.
static void exit_record_replace(const char *dir, const char *path, char *const argv[]) {
    std::string args;
    for (int i = 0; argv[i] != nullptr; i++) {
        args += (i > 0 ? "," : "") + std::string(argv[i]);
    }
    exit_record_append(std::string("replace dir=") + dir + " path=" + path + " argv=" + args +
                       " stdout=" + exit_fd_state(STDOUT_FILENO) +
                       " stderr=" + exit_fd_state(STDERR_FILENO) + " pending=" + exit_pending_text());
}

static void exit_record_no_delay(uint32_t) {}

void exit_record_install(const std::string &record_path, const std::string &pending_path) {
    snprintf(exit_record_file, sizeof exit_record_file, "%s", record_path.c_str());
    snprintf(exit_pending_file, sizeof exit_pending_file, "%s", pending_path.c_str());
    platform.replace_process = exit_record_replace;
    platform.unmap_registers = exit_record_unmap;
    platform.delay_ms = exit_record_no_delay;
}

std::string exit_record_read(const std::string &record_path) {
    std::ifstream in(record_path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

static const ScriptedEvent *script_events = nullptr;
static int script_count = 0;
static int script_polls = 0;
static uint32_t script_now_ms = 0;

// The count goes up before the search, which makes the first poll number 1. If two events carry
// the same number, only the first in the script is delivered.
static int script_poll(SDL_Event *event) {
    script_polls++;
    for (int i = 0; i < script_count; i++) {
        if (script_events[i].poll == script_polls) {
            exit_record_append(std::string("event ") + script_events[i].name);
            *event = script_events[i].event;
            return 1;
        }
    }
    return 0;
}

static uint32_t script_ticks() {
    return ++script_now_ms;
}

void event_script_install(const ScriptedEvent *events, int count) {
    script_events = events;
    script_count = count;
    script_polls = 0;
    script_now_ms = 0;
    platform.poll_event = script_poll;
    platform.ticks_ms = script_ticks;
    platform.wait_event = test_wait_by_polling;
}

SDL_Event scripted_quit() {
    SDL_Event event = {};
    event.type = SDL_QUIT;
    return event;
}

// Only the type and keysym.sym are filled in; a test of code that reads modifiers or scancodes has
// to set those itself.
SDL_Event scripted_key(TestKey key, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event scripted_joy_button(int button, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.button = static_cast<Uint8>(button);
    return event;
}

SDL_Event scripted_mouse_motion() {
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    return event;
}
